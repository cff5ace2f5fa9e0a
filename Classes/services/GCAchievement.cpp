/*
 * Sends an achievement as complete and lets the service's answer drive what follows: a success
 * forgets its count in retries_, while a failure either sends it again from the callback or ends
 * in the log.
 */
#include "services/GCAchievement.h"

#include "platform/Log.h"

namespace AmazonGames {

GCAchievement* GCAchievement::GetInstance() {
    static GCAchievement* instance = new GCAchievement();
    return instance;
}

void GCAchievement::UpdateAchievement(const std::string& achievementId) {
    AchievementsClientInterface::updateProgress(achievementId.c_str(), 100.0f, this, 0);
}

void GCAchievement::onUpdateProgressCb(ErrorCode errorCode, const UpdateProgressResponse* response, int) {
    std::string id = response && response->achievementId ? response->achievementId : "";
    bool retry;
    {
        // The lock covers the counting alone. Sending while holding it would deadlock if the
        // service answered at once on this thread.
        std::lock_guard<std::mutex> lock(mutex_);
        if (errorCode == 0) {
            retries_.erase(id);
            return;
        }
        int& done = retries_[id];
        // With kMaxRetries at 3, failures that find 0, 1 or 2 are retried; the fourth finds 3 and
        // drops the entry, so a later report starts from zero.
        retry = done < kMaxRetries && !id.empty();
        if (retry) ++done;
        else retries_.erase(id);
    }
    if (retry) {
        AchievementsClientInterface::updateProgress(id.c_str(), 100.0f, this, 0);
        return;
    }
    platform::log("GCAchievement: \"%s\" not reported (error %d), given up after %d retries", id.c_str(),
                  static_cast<int>(errorCode), kMaxRetries);
}

} // namespace AmazonGames

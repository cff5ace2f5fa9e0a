#pragma once

#include "AchievementsClientInterface.h"

#include <map>
#include <mutex>
#include <string>

namespace AmazonGames {

// Reports earned achievements to the achievement service as 100 % complete
// and asks again when the service reports a failure: at most kMaxRetries
// times per achievement (counted under a lock, cleared by a success), then
// one log line. The service's callbacks may come on any thread. A singleton
// for the process.
class GCAchievement : public IUpdateProgressCb {
public:
    static constexpr int kMaxRetries = 3;

    static GCAchievement* GetInstance();

    void UpdateAchievement(const std::string& achievementId);
    void onUpdateProgressCb(ErrorCode errorCode, const UpdateProgressResponse* response, int developerTag) override;

private:
    GCAchievement() = default;

    std::mutex mutex_;
    std::map<std::string, int> retries_;  // failures answered so far, per achievement
};

} // namespace AmazonGames

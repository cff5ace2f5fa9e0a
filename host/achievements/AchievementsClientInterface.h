#pragma once

// The achievement service that the application loads beside the game
// library, as the game uses it: progress updates answered through a callback.
// On this host a stand-in of ours: each request is recorded (see
// AchievementServiceRecord.h) and handed to the host's Java class
// com/velqora/host/AchievementService, which answers with a scripted error
// code from a thread of its own.
namespace AmazonGames {

// 0 for success; any other value is a failure.
using ErrorCode = int;

// The outcome of one progress update; its first member is the request's id.
struct UpdateProgressResponse {
    const char* achievementId;
};

class ICallback {
public:
    virtual ~ICallback() = default;
};

class IUpdateProgressCb : public ICallback {
public:
    // Called once per request, on a thread of the service.
    virtual void onUpdateProgressCb(ErrorCode errorCode, const UpdateProgressResponse* response,
                                    int developerTag) = 0;
};

class AchievementsClientInterface {
public:
    // Accepts the request; the callback hears of it later, once. Any thread.
    static void updateProgress(const char* achievementId, float percentComplete, IUpdateProgressCb* callback,
                               int developerTag = 0);
};

} // namespace AmazonGames

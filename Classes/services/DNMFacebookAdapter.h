#pragma once

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Texture2D.h"

#include <string>
#include <vector>

namespace dunmere {

// The door to Facebook, over the Java class DNMFacebookManager: each
// operation forwards to one bridge function (DNMFacebookManagerJni.h) and
// gives its failure value ("", false, 0, nothing) when Java cannot be asked.
// The Java side answers through natives that post "FBSessionOpened",
// "FBSessionLoginFail", "FBUserDataRecievedNotification",
// "FBFriendsDataRecievedNotification",
// "FBNonPlayingFriendsDataRecievedNotification",
// "FacebookInviteFriendsSuccess" (the count, a NumberBox<int>) and
// "FacebookPublishFeedSuccess", delivered at the next frame; a saved picture
// goes to the engine's centre as "GotNewImage" with its path, also on the GL
// thread at the next frame. A singleton for the process; GL thread.
class DNMFacebookAdapter : public platform::Object {
public:
    static DNMFacebookAdapter* GetInstance();

    bool IsLoggedIn();
    bool IsCashedTokenLoaded();
    // False when the Java side does not open a session (a cancelled log-in).
    bool OpenSessionWithAllowLoginUI(bool allowLoginUI);
    void CloseSession();
    void SetPermissions(platform::Array* permissions);
    void PopulateUserDetails();
    std::string GetUserID();
    std::string GetUserName();
    // May be the text "__null__", meaning none.
    std::string GetEmail();
    std::string GetFirstName();
    std::string GetLastName();
    std::string GetGender();

    void PopulateFriendsDetails();
    void PopulatePlayingFriendsDetails();
    // The friends' entries in Java's order; their number becomes the friend count.
    std::vector<std::string> GetFriendsData();
    // The count of the last GetFriendsData, 0 before it.
    int GetFriendsCount() const { return friendCount_; }
    void PopulateNonPlayingFriendsDetails();
    std::string GetNonPlayingFriendsName(int index);
    std::string GetNonPlayingFriendsID(int index);
    int GetNonPlayingFriendsCount();
    void SaveNonPlayingFriendsData();

    void PublishToFeedInBackground(platform::Dictionary* feed);
    void PublishToFeed(platform::Dictionary* feed);
    void SendRequest(const char* message);
    void SendRequestToSelectedFriends(const char* message, platform::Array* friendIds);
    void SaveUserProfilePicture(const std::string& path);
    void SaveFriendsProfilePicture();
    void GetUserPageLikes();
    bool GetUserPageLikeStatus(const std::string& pageId);

    // The start-up step "Connecting to Facebook": with a cached token, opens
    // the session silently and leaves the step to the pre-loading screen,
    // which completes it when the user details arrive; a silent log-in that
    // fails or does not start completes the step itself (logged), so start-up
    // goes on without Facebook. Without a token, completes the step at once.
    void DoSingleSignOn();

    // A texture of the PNG file (autoreleased); null, logged, when the file
    // cannot be read or is no PNG.
    platform::Texture2D* ConvertImageFileToTexture(const std::string& path);
    // None: always null.
    platform::Texture2D* GetProfilePicture(const std::string& id);
    // Do nothing.
    void SendGiftRequest(const std::string& gift, const std::string& message);
    void GetAllAppRequests();

private:
    DNMFacebookAdapter();
    void OnSilentSignOnOpened(platform::Object* data);
    void OnSilentSignOnFailed(platform::Object* data);
    void StopWaitingForSignOn();
    void OnImageSaved(platform::Object* path);

    int friendCount_ = 0;
    bool waitingForSignOn_ = false;
};

} // namespace dunmere

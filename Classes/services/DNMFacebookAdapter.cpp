/*
 * Bridges the game and the Java side of the Facebook integration. Most methods forward straight to
 * a Jni function, and outcomes come back separately through the exported native callbacks at the
 * end, which run on Java threads and post named notifications. The adapter itself listens for two
 * things: the outcome of the silent log-in at start-up, and saved picture paths, which it passes
 * on to the platform's notification centre. Start-up waits on the log-in, so the paths that end
 * without a session report completion to PreLoadingScreen.
 */
#include "services/DNMFacebookAdapter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/NumberBox.h"
#include "platform/Image.h"
#include "platform/Jni.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "screens/PreLoadingScreen.h"
#include "services/DNMFacebookManagerJni.h"

#include <jni.h>

namespace dunmere {

namespace {

// The picture path on its way from a Java thread to the GL thread.
const char* const kImageHandOver = "DNMFacebookAdapter::GotNewImage";

DNMNotificationCenter* center() { return DNMNotificationCenter::sharedNotificationCenter(); }

// A native's post from a Java thread: its objects go with the call's own pool.
void post(const char* name, platform::Object* (*make)()) {
    // The pool has to be open before make() runs, which is why the function takes a maker and not
    // a finished object: an argument built by the caller would be autoreleased outside this pool.
    platform::ScopedAutoreleasePool pool;
    center()->postNotification(name, make());
}

// The payload is text, not a boolean. Both are functions so that they can be handed to post as
// makers.
platform::Object* yes() { return DNMString::createWithString("true"); }
platform::Object* no() { return DNMString::createWithString("false"); }

} // namespace

DNMFacebookAdapter* DNMFacebookAdapter::GetInstance() {
    // Initialisation of a local static is thread-safe in C++, which matters because a Java thread
    // can be the first caller, through nativeImageCallBack. The instance is never deleted, so the
    // observer registered in its constructor stays valid.
    static DNMFacebookAdapter* instance = new DNMFacebookAdapter();
    return instance;
}

DNMFacebookAdapter::DNMFacebookAdapter() {
    center()->addObserver(this, VQ_SEL_OBJECT(DNMFacebookAdapter::OnImageSaved), kImageHandOver, nullptr);
}

bool DNMFacebookAdapter::IsLoggedIn() { return IsLoggedInJni(); }
bool DNMFacebookAdapter::IsCashedTokenLoaded() { return IsCashedTokenLoadedJni(); }

bool DNMFacebookAdapter::OpenSessionWithAllowLoginUI(bool allowLoginUI) {
    platform::log("[DNMFB] OpenSessionWithAllowLoginUI");
    // The result only tells whether the request went through at once; DoSingleSignOn takes false
    // as an immediate failure, and otherwise waits for a notification.
    return OpenSessionWithAllowLoginUIJni(allowLoginUI);
}

void DNMFacebookAdapter::CloseSession() { CloseSessionJni(); }
void DNMFacebookAdapter::SetPermissions(platform::Array* permissions) { SetPermissionsJni(permissions); }

void DNMFacebookAdapter::PopulateUserDetails() {
    platform::log("[DNMFB] PopulateUserDetails");
    PopulateUserDetailsJni();
}

std::string DNMFacebookAdapter::GetUserID() { return GetUserIDJni(); }
std::string DNMFacebookAdapter::GetUserName() { return GetUserNameJni(); }
std::string DNMFacebookAdapter::GetEmail() { return GetEmailJni(); }
std::string DNMFacebookAdapter::GetFirstName() { return GetFirstNameJni(); }
std::string DNMFacebookAdapter::GetLastName() { return GetLastNameJni(); }
std::string DNMFacebookAdapter::GetGender() { return GetGenderJni(); }

void DNMFacebookAdapter::PopulateFriendsDetails() { PopulateFriendsDetailsJni(); }
void DNMFacebookAdapter::PopulatePlayingFriendsDetails() { PopulatePlayingFriendsDetailsJni(); }

std::vector<std::string> DNMFacebookAdapter::GetFriendsData() {
    std::vector<std::string> friends = GetFriendsDataJni();
    // The stored count changes only here, so it describes the list returned by the latest call.
    friendCount_ = static_cast<int>(friends.size());
    return friends;
}

void DNMFacebookAdapter::PopulateNonPlayingFriendsDetails() { PopulateNonPlayingFriendsDetailsJni(); }
std::string DNMFacebookAdapter::GetNonPlayingFriendsName(int index) { return GetNonPlayingFriendsNameJni(index); }
std::string DNMFacebookAdapter::GetNonPlayingFriendsID(int index) { return GetNonPlayingFriendsIDJni(index); }
int DNMFacebookAdapter::GetNonPlayingFriendsCount() { return GetNonPlayingFriendsCountJni(); }
void DNMFacebookAdapter::SaveNonPlayingFriendsData() { SaveNonPlayingFriendsDataJni(); }

void DNMFacebookAdapter::PublishToFeedInBackground(platform::Dictionary* feed) { PublishToFeedInBackgroundJni(feed); }
void DNMFacebookAdapter::PublishToFeed(platform::Dictionary* feed) { PublishToFeedJni(feed); }
void DNMFacebookAdapter::SendRequest(const char* message) { SendRequestJni(message); }

void DNMFacebookAdapter::SendRequestToSelectedFriends(const char* message, platform::Array* friendIds) {
    SendRequestToSelectedFriendsJni(message, friendIds);
}

void DNMFacebookAdapter::SaveUserProfilePicture(const std::string& path) { SaveUserProfilePictureJni(path); }
void DNMFacebookAdapter::SaveFriendsProfilePicture() { SaveFriendsProfilePictureJni(); }
void DNMFacebookAdapter::GetUserPageLikes() { GetUserPageLikesJni(); }
bool DNMFacebookAdapter::GetUserPageLikeStatus(const std::string& pageId) { return GetUserPageLikeStatusJni(pageId); }

// Tries to log in without showing any UI. Without a cached token there is nothing to wait for, and
// start-up is told to go on immediately.
void DNMFacebookAdapter::DoSingleSignOn() {
    if (!IsCashedTokenLoaded()) {
        vqr::PreLoadingScreen::reportCompleted();
        return;
    }
    // The flag and both observers are set before the session is opened, since a callback can
    // arrive from a Java thread at any moment and would otherwise be missed.
    waitingForSignOn_ = true;
    center()->addObserver(this, VQ_SEL_OBJECT(DNMFacebookAdapter::OnSilentSignOnOpened), "FBSessionOpened", nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(DNMFacebookAdapter::OnSilentSignOnFailed), "FBSessionLoginFail",
                          nullptr);
    // A refusal is handled like a failure notification; the handler ignores its argument, so null
    // will do.
    if (!OpenSessionWithAllowLoginUI(false)) OnSilentSignOnFailed(nullptr);
}

// Both observers go together, whichever outcome came first, so that later log-ins started by the
// player do not run the start-up handlers.
void DNMFacebookAdapter::StopWaitingForSignOn() {
    waitingForSignOn_ = false;
    center()->removeObserver(this, "FBSessionOpened");
    center()->removeObserver(this, "FBSessionLoginFail");
}

// Ends the wait without reporting completion, unlike the paths that have no session.
void DNMFacebookAdapter::OnSilentSignOnOpened(platform::Object*) { StopWaitingForSignOn(); }

void DNMFacebookAdapter::OnSilentSignOnFailed(platform::Object*) {
    // A failure can come both from the false result and as a notification; the flag lets only the
    // first one report completion.
    if (!waitingForSignOn_) return;
    StopWaitingForSignOn();
    platform::log("[DNMFB] Silent log-in failed: start-up goes on without Facebook");
    vqr::PreLoadingScreen::reportCompleted();
}

// Second leg of the picture's way: the path arrived through the engine's centre, which brought it
// to the GL thread, and goes out again under another name through the platform's centre, where its
// listeners are registered.
void DNMFacebookAdapter::OnImageSaved(platform::Object* path) {
    platform::NotificationCenter::shared().postNotification("GotNewImage", path);
}

// Reads PNG files only and returns null when either decoding or texture creation fails. The
// texture is autoreleased, so a caller that keeps it beyond the current pool must retain it.
platform::Texture2D* DNMFacebookAdapter::ConvertImageFileToTexture(const std::string& path) {
    platform::Image image;
    std::string error;
    if (!image.initWithPngFile(path)) {
        platform::log("[DNMFB] No picture from %s: %s", path.c_str(), image.error().c_str());
        return nullptr;
    }
    auto* texture = new platform::Texture2D();
    if (!texture->initWithImage(image, error)) {
        platform::log("[DNMFB] No texture from %s: %s", path.c_str(), error.c_str());
        // Nothing else holds the new texture yet, so this release frees it.
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

platform::Texture2D* DNMFacebookAdapter::GetProfilePicture(const std::string&) { return nullptr; }
void DNMFacebookAdapter::SendGiftRequest(const std::string&, const std::string&) {}
void DNMFacebookAdapter::GetAllAppRequests() {}

} // namespace dunmere


extern "C" {

// The Java VM finds these functions by their exported names, which spell out the Java package,
// class and method; renaming either side alone breaks the link. This callback and the next one
// post the same notification, so listeners cannot tell them apart.
JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeLogInSuccessCallBack(JNIEnv*, jclass) {
    platform::log("FB Step 1");
    dunmere::post("FBSessionOpened", dunmere::yes);
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeSessionStateOpenedCallBack(JNIEnv*,
                                                                                                       jclass) {
    dunmere::post("FBSessionOpened", dunmere::yes);
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeLogInFailCallBack(JNIEnv*, jclass) {
    dunmere::post("FBSessionLoginFail", dunmere::no);
}

// The notification says only that data has arrived; a listener reads the details through the
// getters, such as GetUserName.
JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeUserDetailsCallBack(JNIEnv*, jclass) {
    dunmere::post("FBUserDataRecievedNotification", dunmere::yes);
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeFriendsCallBack(JNIEnv*, jclass) {
    dunmere::post("FBFriendsDataRecievedNotification", dunmere::yes);
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeNonPlayingFriendsCallBack(JNIEnv*,
                                                                                                      jclass) {
    dunmere::post("FBNonPlayingFriendsDataRecievedNotification", dunmere::yes);
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeInvitedCallBack(JNIEnv*, jclass,
                                                                                            jint count) {
    // Here post cannot be used: it takes a plain function pointer, which cannot carry the count.
    // The pool is therefore opened by hand, again before the boxed number is made.
    platform::ScopedAutoreleasePool pool;
    dunmere::center()->postNotification("FacebookInviteFriendsSuccess",
                                        dunmere::NumberBox<int>::numberWithValue(static_cast<int>(count)));
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativePublishedCallBack(JNIEnv*, jclass) {
    // A lambda without captures converts to the function pointer post expects, but its return type
    // must be exactly platform::Object*, hence the cast.
    dunmere::post("FacebookPublishFeedSuccess", [] { return static_cast<platform::Object*>(
                                               dunmere::DNMString::createWithString("published")); });
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_DNMFacebookManager_nativeImageCallBack(JNIEnv* env, jclass,
                                                                                          jstring path) {
    platform::ScopedAutoreleasePool pool;
    dunmere::DNMFacebookAdapter::GetInstance();  // its observer takes the path on the GL thread
    // The Java string reference is valid only during this call, so its text is copied into an
    // engine string before posting.
    dunmere::center()->postNotification(dunmere::kImageHandOver,
                                        dunmere::DNMString::createWithString(platform::Jni::toStdString(env, path)));
}

} // extern "C"

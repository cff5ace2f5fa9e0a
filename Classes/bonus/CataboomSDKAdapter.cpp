/*
 * Carries sweepstakes traffic between the game and the Java class CataboomManager. Outgoing,
 * LoginToCataboom passes the address through LoginToCataboomJni to a static Java method and
 * returns no result. Incoming, the exported natives either post a notification, which the entry
 * screen turns into a verdict, or call a static method here that changes GlobalsUtils or the user
 * defaults. The class itself keeps no state.
 */
#include "bonus/CataboomSDKAdapter.h"

#include "screens/GlobalsUtils.h"
#include "services/GoogleAnalyticsAdapter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"

#include "platform/Jni.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace dunmere {

void CataboomSDKAdapter::InitializeCataboomSDK() {}
void CataboomSDKAdapter::ConfigurationComplete() {}
void CataboomSDKAdapter::CheckForWin() {}
void CataboomSDKAdapter::OpenSpecifiedURL(const std::string&) {}

void CataboomSDKAdapter::LoginToCataboom(const std::string& email) { LoginToCataboomJni(email.c_str()); }

void CataboomSDKAdapter::SetCataboomServerStatus(const std::string& status) {
    vqr::GlobalsUtils::getInstance()->setCataboomServerStatus(status);
}

// Stores the address under one fixed key, so a later registration replaces the earlier one. The
// value is read back afterwards, so the log line tells whether a non-empty address is really held.
void CataboomSDKAdapter::AuthenticationSucceeded(const std::string& email) {
    GoogleAnalyticsAdapter::logGAEvent("Cataboom_scratchers", "Enter_email_success", "Enter_email_success", 1.0);
    DNMUserDefaults* defaults = DNMUserDefaults::standardUserDefaults();
    defaults->setString(email, "PrizeSDKUserEmailID");
    defaults->synchronize();
    // The address is the player's: the log says only that one is stored.
    const bool stored = !defaults->getString("PrizeSDKUserEmailID").empty();
    platform::log("[Cataboom] Registered UserName : %s", stored ? "(stored)" : "(none)");
}

void CataboomSDKAdapter::DisableScratcherPurchaseInitiatedFromCataboomFlag() {
    vqr::GlobalsUtils::getInstance()->setIsScratcherPurchaseInitiatedFromCataboom(false);
}

// Joins root and path without doubling the slash: a root ending in "/" with the path "/rules.html"
// loses its own slash first. The emptiness tests must precede back() and front(), which are
// undefined on an empty string.
std::string CataboomSDKAdapter::RulesPageUrl() {
    std::string root = platform::Settings::getUrl("serverRootUrl");
    std::string path = platform::Settings::getString("sweepstakesRulesPath", "/instantwingamerules.html");
    if (!root.empty() && root.back() == '/' && !path.empty() && path.front() == '/') root.pop_back();
    return root + path;
}

} // namespace dunmere

namespace {

// JNI wants slashes in the class name. The same package and class are spelled out in the exported
// function names below, so moving or renaming the Java class means changing both.
const char* const kManager = "com/dunmeregames/velqora/CataboomManager";

// A null Java string becomes an empty one, so the natives below need no null check of their own.
std::string textOf(JNIEnv* env, jstring s) { return s ? platform::Jni::toStdString(env, s) : std::string(); }

} // namespace

extern "C" {

void LoginToCataboomJni(const char* email) {
    platform::JniMethodInfo info;
    // The signature stands for one String argument and no return value; it must match the Java
    // method or the lookup fails and the log-in is dropped.
    if (!platform::Jni::getStaticMethodInfo(info, kManager, "LoginToCataboom", "(Ljava/lang/String;)V")) return;
    jstring address = platform::Jni::newString(info.env, email ? email : "");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, address);
    // A Java exception left pending would disturb the next JNI calls made on this thread.
    platform::Jni::clearException(info.env);
    // On a thread that does not return to Java soon, local references pile up until it detaches,
    // so this one is freed by hand.
    info.env->DeleteLocalRef(address);
}

// The JVM finds this function by its exported name. It touches no screen itself; the entry screen
// reacts only if it is observing at that moment.
JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_CataboomManager_nativeCataboomInstantWinCallback(JNIEnv*, jclass) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CATABOOM_INSTANT_WIN");
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_CataboomManager_nativeCataboomInstantLoseCallback(JNIEnv*,
                                                                                                       jclass) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CATABOOM_INSTANT_LOSE");
}

// Posted under a name that the entry screen does not observe, so it has no part in the verdict
// handling.
JNIEXPORT void JNICALL
Java_com_dunmeregames_velqora_CataboomManager_nativeAutoLoginUserWithDefaultUserNameCallback(JNIEnv*, jclass) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("AutoLoginUserWithDefaultUserName");
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_CataboomManager_nativeSetCataboomServerStatusMsg(JNIEnv* env,
                                                                                                      jclass,
                                                                                                      jstring status) {
    // The call comes in from Java, so the pool gives objects autoreleased during it a place to be
    // drained on return.
    platform::ScopedAutoreleasePool pool;
    dunmere::CataboomSDKAdapter::SetCataboomServerStatus(textOf(env, status));
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_CataboomManager_nativeAuthenticationSucceeded(JNIEnv* env, jclass,
                                                                                                   jstring email) {
    platform::ScopedAutoreleasePool pool;
    dunmere::CataboomSDKAdapter::AuthenticationSucceeded(textOf(env, email));
}

// Clears the flag only; nothing is posted, so code that depends on it has to read it from
// GlobalsUtils.
JNIEXPORT void JNICALL
Java_com_dunmeregames_velqora_CataboomManager_nativeDisableScratcherPurchaseInitiatedFromCataboomFlag(JNIEnv*, jclass) {
    platform::ScopedAutoreleasePool pool;
    dunmere::CataboomSDKAdapter::DisableScratcherPurchaseInitiatedFromCataboomFlag();
}

} // extern "C"

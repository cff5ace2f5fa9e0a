/*
 * Turns the bridge functions into static JNI calls. A Call looks the method up and opens a local
 * reference frame, the arguments are built inside that frame, and callBool, callInt, callString or
 * callVoid makes the call and clears an exception; GetFriendsDataJni does this last step itself
 * because it unpacks an array. No state is kept here between calls, so the lookup is repeated. The
 * method names and signature strings must agree with the static methods in Java: the C++ compiler
 * cannot check them, and a mismatch shows only at run time, as the failure value.
 */
#include "services/DNMFacebookManagerJni.h"

#include "platform/Jni.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <optional>

namespace {

// JNI wants slashes, not dots, in a class name. The Java class must keep exactly this name through
// any shrinking or renaming step of the build, or the lookups fail and every call gives its
// failure value.
const char* const kFacebookManager = "com/dunmeregames/velqora/DNMFacebookManager";

// One bridged call: the method's lookup and a local frame that takes every
// reference made for the arguments and the result.
struct Call {
    platform::JniMethodInfo info;
    bool found = false;
    // Stays empty when the lookup fails. Otherwise it lives as long as the Call, so a reference
    // made through env() must not be used after the Call goes out of scope.
    std::optional<platform::JniLocalFrame> frame;
    // Two slots cover the longest signature used here; a method with three parameters needs a
    // larger array. The slots exist even when the lookup failed, so a plain number or boolean may
    // be stored before found is tested.
    jvalue args[2] = {};

    Call(const char* method, const char* signature) {
        found = platform::Jni::getStaticMethodInfo(info, kFacebookManager, method, signature);
        if (found) frame.emplace(info.env);
    }
    JNIEnv* env() const { return info.env; }
    // True when the call threw; the exception is cleared and logged.
    bool threw() const { return platform::Jni::clearException(info.env); }
};

// A null object also gives "", because dynamic_cast of a null pointer yields null.
std::string textOf(platform::Object* object) {
    auto* s = dynamic_cast<platform::String*>(object);
    return s ? s->getString() : std::string();
}

// The elements start as null and are filled by setItem. The class reference is left for the Call's
// frame to free, so this must run while a Call is open.
jobjectArray newStringArray(JNIEnv* env, jsize n) {
    jclass stringClass = env->FindClass("java/lang/String");
    return env->NewObjectArray(n, stringClass, nullptr);
}

void setItem(JNIEnv* env, jobjectArray array, jsize i, const std::string& text) {
    jstring s = platform::Jni::newString(env, text);
    env->SetObjectArrayElement(array, i, s);
    // The array now holds its own reference to the string. Dropping the local one keeps the count
    // level: 500 friend ids would otherwise pile up 500 references in the frame.
    env->DeleteLocalRef(s);
}

jobjectArray toJava(JNIEnv* env, platform::Array* items) {
    // A null Array becomes an empty Java array rather than a Java null.
    jsize n = items ? static_cast<jsize>(items->count()) : 0;
    jobjectArray array = newStringArray(env, n);
    for (jsize i = 0; i < n; ++i) setItem(env, array, i, textOf(items->objectAtIndex(static_cast<std::size_t>(i))));
    return array;
}

// The dictionary's keys (0) or values (1), in key order.
jobjectArray toJava(JNIEnv* env, platform::Dictionary* feed, int part) {
    jsize n = feed ? static_cast<jsize>(feed->count()) : 0;
    jobjectArray array = newStringArray(env, n);
    if (!feed) return array;
    jsize i = 0;
    // Keys and values are made by two separate passes over the same dictionary, so index i pairs
    // them: {"link": "a", "name": "b"} gives ["link", "name"] for part 0 and ["a", "b"] for part
    // 1. The dictionary must not change between the passes.
    for (const auto& entry : *feed) setItem(env, array, i++, part == 0 ? entry.first : textOf(entry.second));
    return array;
}

bool callBool(Call& c) {
    if (!c.found) return false;
    jboolean v = c.env()->CallStaticBooleanMethodA(c.info.classID, c.info.methodID, c.args);
    // The exception test comes first because the returned value means nothing after a throw, and
    // most JNI functions must not be called while an exception is pending.
    return !c.threw() && v == JNI_TRUE;
}

int callInt(Call& c) {
    if (!c.found) return 0;
    jint v = c.env()->CallStaticIntMethodA(c.info.classID, c.info.methodID, c.args);
    return c.threw() ? 0 : static_cast<int>(v);
}

std::string callString(Call& c) {
    if (!c.found) return std::string();
    auto* text = static_cast<jstring>(c.env()->CallStaticObjectMethodA(c.info.classID, c.info.methodID, c.args));
    if (c.threw()) return std::string();
    // The text is copied into a std::string here, while the frame is still open; the jstring
    // itself dies with the Call.
    return platform::Jni::toStdString(c.env(), text);
}

void callVoid(Call& c) {
    if (!c.found) return;
    c.env()->CallStaticVoidMethodA(c.info.classID, c.info.methodID, c.args);
    // The result is ignored, but the test is still needed: it clears the exception, which would
    // otherwise stay pending into the next JNI call.
    c.threw();
}

bool boolCall(const char* method) {
    Call c(method, "()Z");
    return callBool(c);
}

std::string stringCall(const char* method) {
    Call c(method, "()Ljava/lang/String;");
    return callString(c);
}

void voidCall(const char* method) {
    Call c(method, "()V");
    callVoid(c);
}

std::string stringAtCall(const char* method, int index) {
    Call c(method, "(I)Ljava/lang/String;");
    // The index is passed on without a range check. If Java throws for a bad one, the caller gets
    // "".
    c.args[0].i = index;
    return callString(c);
}

void feedCall(const char* method, platform::Dictionary* feed) {
    Call c(method, "([Ljava/lang/String;[Ljava/lang/String;)V");
    // Unlike a number, an array needs a valid env to be built, so found has to be tested before
    // the arguments and not only in callVoid.
    if (!c.found) return;
    c.args[0].l = toJava(c.env(), feed, 0);
    c.args[1].l = toJava(c.env(), feed, 1);
    callVoid(c);
}

void textCall(const char* method, const std::string& text) {
    Call c(method, "(Ljava/lang/String;)V");
    if (!c.found) return;
    c.args[0].l = platform::Jni::newString(c.env(), text);
    callVoid(c);
}

} // namespace

extern "C" {

bool IsLoggedInJni() {
    platform::log("[DNMFB] IsLoggedInJni");
    return boolCall("IsLoggedIn");
}

bool IsCashedTokenLoadedJni() {
    platform::log("[DNMFB] IsCashedTokenLoadedJni");
    return boolCall("IsCashedTokenLoaded");
}

bool OpenSessionWithAllowLoginUIJni(bool allowLoginUI) {
    platform::log("[DNMFB] OpenSessionWithAllowLoginUI");
    Call c("OpenSessionWithAllowLoginUI", "(Z)Z");
    c.args[0].z = allowLoginUI ? JNI_TRUE : JNI_FALSE;
    return callBool(c);
}

void CloseSessionJni() { voidCall("CloseSession"); }

void SetPermissionsJni(platform::Array* permissions) {
    Call c("SetPermissions", "([Ljava/lang/String;)V");
    if (!c.found) return;
    c.args[0].l = toJava(c.env(), permissions);
    callVoid(c);
}

void PopulateUserDetailsJni() {
    platform::log("[DNMFB] PopulateUserDetailsJni");
    voidCall("PopulateUserDetails");
}

std::string GetUserIDJni() { return stringCall("GetUserID"); }
std::string GetUserNameJni() { return stringCall("GetUserName"); }
std::string GetEmailJni() { return stringCall("GetEmail"); }
std::string GetFirstNameJni() { return stringCall("GetFirstName"); }
std::string GetLastNameJni() { return stringCall("GetLastName"); }
std::string GetGenderJni() { return stringCall("GetGender"); }

void PopulateFriendsDetailsJni() { voidCall("PopulateFriendsDetails"); }
void PopulatePlayingFriendsDetailsJni() { voidCall("PopulatePlayingFriendsDetails"); }

std::vector<std::string> GetFriendsDataJni() {
    std::vector<std::string> out;
    Call c("GetFriendsData", "()[Ljava/lang/String;");
    if (!c.found) return out;
    JNIEnv* env = c.env();
    auto* array = static_cast<jobjectArray>(env->CallStaticObjectMethodA(c.info.classID, c.info.methodID, c.args));
    // An exception and a Java null both end as an empty list, so the caller cannot tell them from
    // having no friends.
    if (c.threw() || !array) return out;
    jsize n = env->GetArrayLength(array);
    out.reserve(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        auto* s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(platform::Jni::toStdString(env, s));
        // Freed on each turn, so the length of the list does not matter to the frame.
        if (s) env->DeleteLocalRef(s);
    }
    return out;
}

// Asks Java for its own count. The adapter's GetFriendsCount does not come here; it returns the
// number stored from the last list it fetched, so the two can differ.
int GetFriendsCountJni() {
    Call c("GetFriendsCount", "()I");
    return callInt(c);
}

void PopulateNonPlayingFriendsDetailsJni() { voidCall("PopulateNonPlayingFriendsDetails"); }

std::string GetNonPlayingFriendsNameJni(int index) { return stringAtCall("GetNonPlayingFriendsName", index); }
std::string GetNonPlayingFriendsIDJni(int index) { return stringAtCall("GetNonPlayingFriendsID", index); }

int GetNonPlayingFriendsCountJni() {
    Call c("GetNonPlayingFriendsCount", "()I");
    return callInt(c);
}

void PublishToFeedInBackgroundJni(platform::Dictionary* feed) { feedCall("PublishToFeedInBackground", feed); }
void PublishToFeedJni(platform::Dictionary* feed) { feedCall("PublishToFeed", feed); }

// A null message is sent as "", since building a std::string from a null pointer is undefined.
void SendRequestJni(const char* message) { textCall("SendRequest", message ? message : ""); }

void SendRequestToSelectedFriendsJni(const char* message, platform::Array* friendIds) {
    Call c("SendRequestToSelectedFriends", "(Ljava/lang/String;[Ljava/lang/String;)V");
    if (!c.found) return;
    c.args[0].l = platform::Jni::newString(c.env(), message ? message : "");
    c.args[1].l = toJava(c.env(), friendIds);
    callVoid(c);
}

void SaveUserProfilePictureJni(const std::string& path) { textCall("SaveUserProfilePicture", path); }
void SaveFriendsProfilePictureJni() { voidCall("SaveFriendsProfilePicture"); }
void GetUserPageLikesJni() { voidCall("GetUserPageLikes"); }

bool GetUserPageLikeStatusJni(const std::string& pageId) {
    // The Java method's name ends in "OfPage", unlike the C++ function's.
    Call c("GetUserPageLikeStatusOfPage", "(Ljava/lang/String;)Z");
    if (!c.found) return false;
    c.args[0].l = platform::Jni::newString(c.env(), pageId);
    return callBool(c);
}

void RemoveImageJni(const std::string& path) { textCall("RemoveImage", path); }

void SaveNonPlayingFriendsDataJni() {}

} // extern "C"

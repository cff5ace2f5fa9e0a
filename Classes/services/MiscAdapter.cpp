/*
 * Bridges the network check, bonus reminders, alerts, the device id and a key-value store to
 * static methods of one Java class. Except for the network check, the calls go through small
 * helpers chosen by the shape of their arguments: one int, several texts, texts with a text
 * result, none, or a key with one scalar. A helper looks the method up by name and signature,
 * calls it and clears an exception. The instance holds no data, and failures show only as false, 0
 * or empty text.
 */
#include "services/MiscAdapter.h"

#include "platform/Jni.h"

#include <initializer_list>

namespace dunmere {

namespace {
const char* const kMiscManager = "com/dunmeregames/velqora/MiscManager";
}

MiscAdapter* MiscAdapter::GetInstance() {
    static MiscAdapter* instance = new MiscAdapter();
    return instance;
}

bool MiscAdapter::IsConnectedToNetwork() {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, "IsConnectedToNetwork", "()Z")) return false;
    jboolean up = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    // After an exception the returned value means nothing, so it is checked before up is read and
    // counts as not connected.
    if (platform::Jni::clearException(info.env)) return false;
    return up == JNI_TRUE;
}

namespace {

// A static void method of the device side taking one whole number.
void callWithInt(const char* method, int value) {
    platform::JniMethodInfo info;
    // The method name is the only part that varies: whatever is passed must be a static Java
    // method taking one int and returning void, or the call is skipped.
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, method, "(I)V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(value));
    platform::Jni::clearException(info.env);
}

} // namespace

void MiscAdapter::SetLocalNotificationForHourlyBonusWithTimeRemaining(int seconds) {
    callWithInt("SetLocalNotificationForHourlyBonusWithTimeRemaining", seconds);
}

void MiscAdapter::SetLocalNotificationForDailyBonusWithTimeRemaining(int seconds) {
    callWithInt("SetLocalNotificationForDailyBonusWithTimeRemaining", seconds);
}

namespace {

// A static void method of the device side taking these texts; nothing when
// it cannot be found.
void callWithTexts(const char* method, const char* signature, std::initializer_list<std::string> args) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, method, signature)) return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    // Room for four texts, which the update alert fills completely. The loop below does not check
    // the bound, so a call with five needs a larger array.
    jvalue values[4] = {};
    std::size_t n = 0;
    for (const std::string& a : args) values[n++].l = platform::Jni::newString(env, a);
    // The array form of the call is used because the number of texts is known only at run time; it
    // must equal the number of arguments in the signature.
    env->CallStaticVoidMethodA(info.classID, info.methodID, values);
    platform::Jni::clearException(env);
}

} // namespace

void MiscAdapter::ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                             const std::string& button, const std::string& storeUrl) {
    callWithTexts("ShowUpdateAlertView", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                  {title, message, button, storeUrl});
}

void MiscAdapter::ShowNativeMaintenanceModeAlert(const std::string& title, const std::string& message,
                                                 const std::string& button) {
    callWithTexts("ShowMaintenanceModeAlertView", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                  {title, message, button});
}

namespace {

// A static String method of the device side with string arguments; "" when
// it cannot be found or throws.
std::string callString(const char* method, const char* signature, std::initializer_list<std::string> args) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, method, signature)) return std::string();
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    // Two slots serve the longest use, GetString with its key and fallback; the device id passes
    // no texts and leaves both unused.
    jvalue values[2] = {};
    std::size_t n = 0;
    for (const std::string& a : args) values[n++].l = platform::Jni::newString(env, a);
    auto* text = static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, values));
    // The exception check comes before the conversion, since text is not a usable result after a
    // throw and further JNI calls need the exception cleared.
    if (platform::Jni::clearException(env)) return std::string();
    return platform::Jni::toStdString(env, text);
}

void callVoid(const char* method) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
}

} // namespace

std::string MiscAdapter::uniqueDeviceIdentifier() { return callString("GetDeviceID", "()Ljava/lang/String;", {}); }

std::string MiscAdapter::uniqueDeviceIdentifierInInt() { return uniqueDeviceIdentifier(); }

std::string MiscAdapter::GetString(const std::string& key, const std::string& fallback) {
    // The fallback travels to Java, which decides when to use it. C++ does not substitute it after
    // a failed call.
    return callString("GetString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", {key, fallback});
}

void MiscAdapter::SaveString(const std::string& key, const std::string& value) {
    callWithTexts("SaveString", "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
}

namespace {

// A static method of the device side taking a key and one scalar; the
// scalar's JNI letter is the last of the signature's arguments.
template <typename Call>
bool withKey(const char* method, const char* signature, const std::string& key, Call call) {
    // The scalar's type and the return type differ between uses, so the caller's lambda makes the
    // actual call; this function supplies the lookup, the key and the cleanup.
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, method, signature)) return false;
    platform::JniLocalFrame frame(info.env);
    call(info, platform::Jni::newString(info.env, key));
    // True means the method was found and did not throw, so a getter may trust what its lambda
    // stored.
    return !platform::Jni::clearException(info.env);
}

} // namespace

void MiscAdapter::SaveBoolean(const std::string& key, bool value) {
    withKey("SaveBoolean", "(Ljava/lang/String;Z)V", key, [&](platform::JniMethodInfo& i, jstring k) {
        // The value is passed variadically, so the cast must agree with the Z in the signature.
        i.env->CallStaticVoidMethod(i.classID, i.methodID, k, static_cast<jboolean>(value));
    });
}

bool MiscAdapter::GetBoolean(const std::string& key, bool fallback) {
    // Written by the lambda through its reference. If the lookup fails the lambda does not run and
    // this false stands.
    jboolean got = JNI_FALSE;
    bool ok = withKey("GetBoolean", "(Ljava/lang/String;Z)Z", key, [&](platform::JniMethodInfo& i, jstring k) {
        got = i.env->CallStaticBooleanMethod(i.classID, i.methodID, k, static_cast<jboolean>(fallback));
    });
    return ok && got == JNI_TRUE;
}

void MiscAdapter::SaveInteger(const std::string& key, int value) {
    withKey("SaveInteger", "(Ljava/lang/String;I)V", key, [&](platform::JniMethodInfo& i, jstring k) {
        i.env->CallStaticVoidMethod(i.classID, i.methodID, k, static_cast<jint>(value));
    });
}

int MiscAdapter::GetInteger(const std::string& key, int fallback) {
    jint got = 0;
    bool ok = withKey("GetInteger", "(Ljava/lang/String;I)I", key, [&](platform::JniMethodInfo& i, jstring k) {
        got = i.env->CallStaticIntMethod(i.classID, i.methodID, k, static_cast<jint>(fallback));
    });
    // A throw after the call may leave got without meaning, so ok decides: a fallback of 5 still
    // gives 0 when Java fails.
    return ok ? got : 0;
}

void MiscAdapter::ShowActivityInticator() { callVoid("ShowActivityInticator"); }
void MiscAdapter::HideActivityInticator() { callVoid("HideActivityInticator"); }

} // namespace dunmere

#include "services/MiscAdapter.h"

#include "platform/Jni.h"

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
    if (platform::Jni::clearException(info.env)) return false;
    return up == JNI_TRUE;
}

void MiscAdapter::ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                             const std::string& button, const std::string& storeUrl) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(
            info, kMiscManager, "ShowUpdateAlertView",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"))
        return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, title),
                              platform::Jni::newString(env, message), platform::Jni::newString(env, button),
                              platform::Jni::newString(env, storeUrl));
    platform::Jni::clearException(env);
}

namespace {

void callVoid(const char* method) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
}

} // namespace

void MiscAdapter::ShowActivityInticator() { callVoid("ShowActivityInticator"); }
void MiscAdapter::HideActivityInticator() { callVoid("HideActivityInticator"); }

} // namespace dunmere

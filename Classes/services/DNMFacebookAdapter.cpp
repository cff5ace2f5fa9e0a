#include "services/DNMFacebookAdapter.h"

#include "platform/Jni.h"
#include "platform/Log.h"

namespace dunmere {

namespace {

const char* const kFacebookManager = "com/dunmeregames/velqora/DNMFacebookManager";

bool callBool(const char* method) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kFacebookManager, method, "()Z")) return false;
    jboolean v = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    if (platform::Jni::clearException(info.env)) return false;
    return v == JNI_TRUE;
}

std::string callString(const char* method) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kFacebookManager, method, "()Ljava/lang/String;"))
        return std::string();
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    auto* text = static_cast<jstring>(env->CallStaticObjectMethod(info.classID, info.methodID));
    if (platform::Jni::clearException(env)) return std::string();
    return platform::Jni::toStdString(env, text);
}

} // namespace

DNMFacebookAdapter* DNMFacebookAdapter::GetInstance() {
    static DNMFacebookAdapter* instance = new DNMFacebookAdapter();
    return instance;
}

bool DNMFacebookAdapter::IsLoggedIn() {
    platform::log("[DNMFB] IsLoggedInJni");
    return callBool("IsLoggedIn");
}

bool DNMFacebookAdapter::IsCashedTokenLoaded() {
    platform::log("[DNMFB] IsCashedTokenLoadedJni");
    return callBool("IsCashedTokenLoaded");
}

std::string DNMFacebookAdapter::GetUserID() { return callString("GetUserID"); }
std::string DNMFacebookAdapter::GetUserName() { return callString("GetUserName"); }
std::string DNMFacebookAdapter::GetEmail() { return callString("GetEmail"); }
std::string DNMFacebookAdapter::GetFirstName() { return callString("GetFirstName"); }
std::string DNMFacebookAdapter::GetLastName() { return callString("GetLastName"); }
std::string DNMFacebookAdapter::GetGender() { return callString("GetGender"); }

} // namespace dunmere

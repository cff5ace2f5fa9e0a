#include "services/MessageUIAdapter.h"

#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Jni.h"

namespace dunmere {

namespace {
const char* const kMiscManager = "com/dunmeregames/velqora/MiscManager";
}

void ShowEmailUIJni(const std::string& id) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, "ShowEmailUI", "(Ljava/lang/String;)V")) return;
    platform::JniLocalFrame frame(info.env);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(info.env, id));
    platform::Jni::clearException(info.env);
}

void ShowMessageUIJni() {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, "ShowMessageUI", "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
}

bool IsMessagingSupportedJni() {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kMiscManager, "IsMessagingSupported", "()Z")) return false;
    jboolean yes = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    if (platform::Jni::clearException(info.env)) return false;
    return yes == JNI_TRUE;
}

void MessageUIAdapter::ShowEmailUI() {
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    std::string id = user ? user->getUserID() : std::string();
    if (id.empty() && user) id = user->getUniqueGameID();
    ShowEmailUIJni(id);
}

void MessageUIAdapter::ShowMessageUI() { ShowMessageUIJni(); }

bool MessageUIAdapter::IsMessagingSupported() { return IsMessagingSupportedJni(); }

} // namespace dunmere

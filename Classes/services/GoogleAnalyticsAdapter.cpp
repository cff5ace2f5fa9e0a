#include "services/GoogleAnalyticsAdapter.h"

#include "platform/Jni.h"

namespace dunmere {

void GoogleAnalyticsAdapter::logGAEvent(std::string category, std::string action, std::string label, double value) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, "com/dunmeregames/velqora/GoogleAnalyticsManager", "LogGAEvent",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;D)V"))
        return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, category),
                              platform::Jni::newString(env, action), platform::Jni::newString(env, label), value);
    platform::Jni::clearException(env);
}

} // namespace dunmere

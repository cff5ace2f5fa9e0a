/*
 * Sends a placement name from the game to a static Java method through JNI. The singleton's method
 * forwards to the free function and drops its result, so callers of the class are not told when
 * the Java method is missing.
 */
#include "services/PlayHavenAdapter.h"

#include "platform/Jni.h"

namespace quorrel {

bool CallPlacementsJni(const std::string& name) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, "com/dunmeregames/Quorrel/PlayhavenManager",
                                            "PlayhavenPublisherContent", "(Ljava/lang/String;)V"))
        return false;
    // Opened before the Java string is made, so that the string's local reference falls inside the
    // frame.
    platform::JniLocalFrame frame(info.env);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(info.env, name));
    platform::Jni::clearException(info.env);
    return true;
}

PlayHavenAdapter* PlayHavenAdapter::GetInstance() {
    static PlayHavenAdapter* instance = nullptr;
    if (!instance) instance = new PlayHavenAdapter();
    return instance;
}

void PlayHavenAdapter::CallPlacements(const std::string& name) { CallPlacementsJni(name); }

} // namespace quorrel

/*
 * Calls static methods of the main activity from native code. Each function looks its method up by
 * name and signature, calls it, then clears a Java exception, since most JNI calls are not allowed
 * while one is pending.
 */
#include "services/VelqoraJni.h"

#include "platform/Jni.h"

namespace {
const char* const kActivity = "com/dunmeregames/velqora/Velqora";
}

void QuitGameJni() {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kActivity, "QuitGame", "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
}

bool getIsLaunchFromNotificationJni() {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kActivity, "getIsLaunchFromNotification", "()Z")) return false;
    jboolean launched = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    // After an exception the returned value has no meaning, so it is answered as false.
    if (platform::Jni::clearException(info.env)) return false;
    return launched == JNI_TRUE;
}

void setIsLaunchFromNotificationJni(bool launched) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kActivity, "setIsLaunchFromNotification", "(Z)V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, launched ? JNI_TRUE : JNI_FALSE);
    platform::Jni::clearException(info.env);
}

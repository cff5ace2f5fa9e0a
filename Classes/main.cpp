// Native entry points of the game library.
#include "platform/Jni.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    platform::Jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

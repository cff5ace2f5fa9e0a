#pragma once

#include <jni.h>

#include <string>

namespace platform {

// A static Java method found by class, name and signature. Holds a local
// reference to the class, deleted when this goes.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;

    JniMethodInfo() = default;
    JniMethodInfo(const JniMethodInfo&) = delete;
    JniMethodInfo& operator=(const JniMethodInfo&) = delete;
    ~JniMethodInfo();
};

// The engine's JNI utility over the Java VM handed to the library at load.
class Jni {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // The calling thread's environment, attaching the thread when it is not
    // attached yet (it is detached again when the thread ends). Null without a VM.
    static JNIEnv* env();
    // Detaches the calling thread if env() attached it; for threads that are
    // kept after their work, so they end each work as a new thread would.
    static void detachCurrentThread();

    // Finds a static method. On failure (no VM, no class, no method with that
    // signature) returns false and leaves no Java exception pending.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // Java strings from and to UTF-8 bytes, faithful for any text (NUL bytes and
    // characters outside the basic plane included; invalid bytes become U+FFFD).
    static jstring newString(JNIEnv* env, const std::string& text);
    static std::string toStdString(JNIEnv* env, jstring text);

    // Clears a pending exception, logging it; true when there was one.
    static bool clearException(JNIEnv* env);
};

// A JNI local frame for the length of a scope, so calls from native threads
// leave no local references behind.
class JniLocalFrame {
public:
    explicit JniLocalFrame(JNIEnv* env, jint capacity = 16);
    ~JniLocalFrame();
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;

private:
    JNIEnv* env_;
    bool pushed_;
};

} // namespace platform

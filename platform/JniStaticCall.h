#pragma once

#include "platform/Jni.h"

#include <string>

namespace platform {

// One call of a static Java method, looked up by class, name and signature
// at every call. Strings pass as new Java strings (UTF-8), flags as
// jboolean, int as jint, jlong as a Java long, double as a Java double; the
// local references made go when the call returns. When the method cannot be
// found nothing is called and the result is "", false or 0; a Java exception
// is cleared (logged) and gives the same.
class JniStaticCall {
public:
    template <typename... A>
    static void callVoid(const char* cls, const char* method, const char* sig, const A&... args) {
        call(cls, method, sig, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {
            env->CallStaticVoidMethodA(c, m, v);
            return 0;
        }, args...);
    }
    template <typename... A>
    static bool callBool(const char* cls, const char* method, const char* sig, const A&... args) {
        return call(cls, method, sig, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {
            return env->CallStaticBooleanMethodA(c, m, v) == JNI_TRUE;
        }, args...);
    }
    template <typename... A>
    static jint callInt(const char* cls, const char* method, const char* sig, const A&... args) {
        return call(cls, method, sig, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {
            return env->CallStaticIntMethodA(c, m, v);
        }, args...);
    }
    template <typename... A>
    static jlong callLong(const char* cls, const char* method, const char* sig, const A&... args) {
        return call(cls, method, sig, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {
            return env->CallStaticLongMethodA(c, m, v);
        }, args...);
    }
    template <typename... A>
    static std::string callString(const char* cls, const char* method, const char* sig, const A&... args) {
        return call(cls, method, sig, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* v) {
            auto* text = static_cast<jstring>(env->CallStaticObjectMethodA(c, m, v));
            if (env->ExceptionCheck()) return std::string();
            return Jni::toStdString(env, text);
        }, args...);
    }

private:
    static jvalue arg(JNIEnv* env, const std::string& s) { jvalue v; v.l = Jni::newString(env, s); return v; }
    static jvalue arg(JNIEnv* env, const char* s) { return arg(env, std::string(s ? s : "")); }
    static jvalue arg(JNIEnv*, bool b) { jvalue v; v.z = b ? JNI_TRUE : JNI_FALSE; return v; }
    static jvalue arg(JNIEnv*, int i) { jvalue v; v.i = i; return v; }
    static jvalue arg(JNIEnv*, jlong l) { jvalue v; v.j = l; return v; }
    static jvalue arg(JNIEnv*, double d) { jvalue v; v.d = d; return v; }
    static jvalue arg(JNIEnv*, jobject o) { jvalue v; v.l = o; return v; }

    template <typename F, typename... A>
    static auto call(const char* cls, const char* method, const char* sig, F body, const A&... args)
        -> decltype(body(nullptr, nullptr, nullptr, nullptr)) {
        using R = decltype(body(nullptr, nullptr, nullptr, nullptr));
        JniMethodInfo info;
        if (!Jni::getStaticMethodInfo(info, cls, method, sig)) return R();
        JNIEnv* env = info.env;
        JniLocalFrame frame(env);
        jvalue values[sizeof...(A) + 1] = {arg(env, args)...};
        R result = body(env, info.classID, info.methodID, values);
        if (Jni::clearException(env)) return R();
        return result;
    }
};

} // namespace platform

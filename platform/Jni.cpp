/*
 * Connects native threads to the Java VM and wraps method lookup, string conversion and exception
 * clearing. setJavaVM stores the VM in g_vm, and env() uses it to find the calling thread's
 * environment or attach the thread. A thread attached there is marked under g_detachKey, whose
 * destructor detaches it when it ends; a thread that was already attached is not marked and is
 * left alone.
 */
#include "platform/Jni.h"

#include "platform/Log.h"

#include <atomic>
#include <pthread.h>

namespace platform {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

void detachThread(void*) {
    if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

void makeKey() {
    pthread_key_create(&g_detachKey, detachThread);
}

} // namespace

// Has to run on the thread that did the lookup, because env and the local reference belong to that
// thread.
JniMethodInfo::~JniMethodInfo() {
    if (env && classID) env->DeleteLocalRef(classID);
}

void Jni::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* Jni::javaVM() {
    return g_vm.load();
}

JNIEnv* Jni::env() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (rc == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other codes, such as an unsupported
    // version, give null.
    if (rc != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("[Jni] could not attach the thread to the Java VM");
        return nullptr;
    }
    pthread_once(&g_keyOnce, makeKey);
    // Any non-null value will do: it makes pthreads run detachThread at thread end, and tells
    // detachCurrentThread that env() did the attaching.
    pthread_setspecific(g_detachKey, reinterpret_cast<void*>(1));
    return env;
}

void Jni::detachCurrentThread() {
    // The key must exist before it is read, even if env() has attached no thread yet.
    pthread_once(&g_keyOnce, makeKey);
    if (!pthread_getspecific(g_detachKey)) return;
    // Unmarked first, so the key's destructor does not detach a second time; a later env()
    // attaches and marks the thread anew.
    pthread_setspecific(g_detachKey, nullptr);
    detachThread(nullptr);
}

bool Jni::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                              const char* methodName, const char* signature) {
    JNIEnv* e = env();
    if (!e || !className || !methodName || !signature) return false;
    jclass cls = e->FindClass(className);
    if (!cls || e->ExceptionCheck()) {
        e->ExceptionClear();
        return false;
    }
    jmethodID method = e->GetStaticMethodID(cls, methodName, signature);
    if (!method || e->ExceptionCheck()) {
        // A failed lookup leaves a Java error pending, and most JNI calls are not allowed until it
        // is cleared.
        e->ExceptionClear();
        e->DeleteLocalRef(cls);
        return false;
    }
    // A reused info gives up its former class only now, so a failed lookup leaves it as it was.
    if (info.env && info.classID) info.env->DeleteLocalRef(info.classID);
    info.env = e;
    info.classID = cls;
    info.methodID = method;
    return true;
}

jstring Jni::newString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    // Goes through bytes and String's own constructor because NewStringUTF expects modified UTF-8,
    // which encodes NUL and characters above U+FFFF differently. The charset name is plain ASCII,
    // so there it does no harm.
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    if (!bytes) {
        clearException(env);
        return nullptr;
    }
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID ctor = stringClass ? env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V") : nullptr;
    jstring charset = env->NewStringUTF("UTF-8");
    jstring result = nullptr;
    if (ctor && charset) {
        result = static_cast<jstring>(env->NewObject(stringClass, ctor, bytes, charset));
    }
    // If the constructor threw, the result is null and the caller gets it with no exception
    // pending.
    clearException(env);
    if (charset) env->DeleteLocalRef(charset);
    if (stringClass) env->DeleteLocalRef(stringClass);
    env->DeleteLocalRef(bytes);
    return result;
}

std::string Jni::toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID getBytes = stringClass ? env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B") : nullptr;
    jstring charset = env->NewStringUTF("UTF-8");
    std::string out;
    if (getBytes && charset) {
        auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
        if (bytes && !env->ExceptionCheck()) {
            // The length counts bytes, not characters: one accented e gives 2.
            jsize n = env->GetArrayLength(bytes);
            out.resize(static_cast<std::size_t>(n));
            env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(out.data()));
        }
        if (bytes) env->DeleteLocalRef(bytes);
    }
    clearException(env);
    if (charset) env->DeleteLocalRef(charset);
    if (stringClass) env->DeleteLocalRef(stringClass);
    return out;
}

bool Jni::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable t = env->ExceptionOccurred();
    // Cleared before the lookups below, which must not run with an exception pending; t keeps the
    // object for the message.
    env->ExceptionClear();
    std::string what = "(unknown)";
    if (t) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto s = static_cast<jstring>(env->CallObjectMethod(t, toString));
            if (s && !env->ExceptionCheck()) {
                const char* chars = env->GetStringUTFChars(s, nullptr);
                if (chars) {
                    what = chars;
                    env->ReleaseStringUTFChars(s, chars);
                }
            }
            // toString is Java code and may throw as well; the text then stays "(unknown)".
            env->ExceptionClear();
            if (s) env->DeleteLocalRef(s);
        }
        env->ExceptionClear();
        if (throwable) env->DeleteLocalRef(throwable);
        env->DeleteLocalRef(t);
    }
    logTag("Jni", "Java exception cleared: %s", what.c_str());
    return true;
}

JniLocalFrame::JniLocalFrame(JNIEnv* env, jint capacity)
    : env_(env), pushed_(env && env->PushLocalFrame(capacity) == 0) {}

JniLocalFrame::~JniLocalFrame() {
    // Popping without a successful push would drop the caller's frame. Null means that no
    // reference is carried out of this one.
    if (pushed_) env_->PopLocalFrame(nullptr);
}

} // namespace platform

/*
 * Drives the engine by calling static Java methods over JNI. bind must succeed first: it stores
 * the JNIEnv, two classes and their method ids, which the later calls use without testing them. A
 * JNIEnv belongs to one thread, so the calls must come from the thread that bound it. After each
 * call into Java, check clears a thrown exception and remembers it in failed_, so one failing call
 * does not block the next.
 */
#include "EngineCalls.h"

#include "platform/Jni.h"

namespace vqhost {

namespace {

const char* const kRenderer = "com/velqora/engine/EngineRenderer";
const char* const kActivity = "com/dunmere/dnmjavalib/DNMActivity";

} // namespace

bool EngineCalls::bind(JNIEnv* env, std::string* error) {
    env_ = env;
    auto findClass = [&](const char* name) -> jclass {
        jclass local = env->FindClass(name);
        if (!local) {
            // FindClass leaves an exception pending when it fails, and most JNI calls may not run
            // until that is cleared.
            env->ExceptionClear();
            if (error) *error = std::string("class ") + name + " not found";
            return nullptr;
        }
        // FindClass gives a local reference, which ends when control returns to Java. The global
        // one stays valid across later calls and keeps the class loaded, which the method ids
        // depend on.
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    };
    renderer_ = findClass(kRenderer);
    // Skipped when the renderer is missing, so error keeps the first reason; the one null test
    // below then covers both classes.
    activity_ = renderer_ ? findClass(kActivity) : nullptr;
    if (!activity_) return false;
    struct Want { jmethodID* out; jclass cls; const char* name; const char* sig; };
    // Names and signatures must match the Java declarations exactly: "(IFF)V" takes an int and two
    // floats, "([I[F[F)V" an int array and two float arrays.
    const Want wants[] = {
        {&init_, renderer_, "nativeInit", "(II)V"},
        {&render_, renderer_, "nativeRender", "()V"},
        {&pause_, renderer_, "nativeOnPause", "()V"},
        {&resume_, renderer_, "nativeOnResume", "()V"},
        {&begin_, renderer_, "nativeTouchesBegin", "(IFF)V"},
        {&end_, renderer_, "nativeTouchesEnd", "(IFF)V"},
        {&move_, renderer_, "nativeTouchesMove", "([I[F[F)V"},
        {&cancel_, renderer_, "nativeTouchesCancel", "([I[F[F)V"},
        {&back_, activity_, "nativeHandleBackButton", "()Z"},
        {&home_, activity_, "nativeHandleHomeButton", "()V"},
        {&keyboard_, renderer_, "isKeyboardShown", "()Z"},
        {&insert_, renderer_, "nativeInsertText", "(Ljava/lang/String;)V"},
        {&delete_, renderer_, "nativeDeleteBackward", "()V"},
    };
    for (const auto& w : wants) {
        *w.out = env->GetStaticMethodID(w.cls, w.name, w.sig);
        if (!*w.out) {
            env->ExceptionClear();
            if (error) *error = std::string("method ") + w.name + w.sig + " not found";
            return false;
        }
    }
    return true;
}

// failed_ is set here and never reset, so a single exception marks the whole run.
void EngineCalls::check() {
    if (env_->ExceptionCheck()) {
        env_->ExceptionDescribe();
        env_->ExceptionClear();
        failed_ = true;
    }
}

void EngineCalls::surfaceCreated(int width, int height) {
    env_->CallStaticVoidMethod(renderer_, init_, jint(width), jint(height));
    check();
}

void EngineCalls::drawFrame() {
    env_->CallStaticVoidMethod(renderer_, render_);
    check();
}

void EngineCalls::pause() {
    env_->CallStaticVoidMethod(renderer_, pause_);
    check();
}

void EngineCalls::resume() {
    env_->CallStaticVoidMethod(renderer_, resume_);
    check();
}

void EngineCalls::touchDown(int id, float x, float y) {
    env_->CallStaticVoidMethod(renderer_, begin_, jint(id), jfloat(x), jfloat(y));
    check();
}

void EngineCalls::touchUp(int id, float x, float y) {
    env_->CallStaticVoidMethod(renderer_, end_, jint(id), jfloat(x), jfloat(y));
    check();
}

// Move and cancel take parallel arrays, one entry per touch. A single touch is sent as three
// arrays of length 1: id 0 at (5, 6) becomes {0}, {5}, {6}.
void EngineCalls::touchArrays(jmethodID method, int id, float x, float y) {
    jintArray ids = env_->NewIntArray(1);
    jfloatArray xs = env_->NewFloatArray(1);
    jfloatArray ys = env_->NewFloatArray(1);
    jint jid = id;
    env_->SetIntArrayRegion(ids, 0, 1, &jid);
    env_->SetFloatArrayRegion(xs, 0, 1, &x);
    env_->SetFloatArrayRegion(ys, 0, 1, &y);
    env_->CallStaticVoidMethod(renderer_, method, ids, xs, ys);
    check();
    // Without these deletes, each move would hold three more local references until control
    // returns to Java.
    env_->DeleteLocalRef(ids);
    env_->DeleteLocalRef(xs);
    env_->DeleteLocalRef(ys);
}

void EngineCalls::touchMove(int id, float x, float y) { touchArrays(move_, id, x, y); }
void EngineCalls::touchCancel(int id, float x, float y) { touchArrays(cancel_, id, x, y); }

bool EngineCalls::backKey() {
    jboolean r = env_->CallStaticBooleanMethod(activity_, back_);
    check();
    return r == JNI_TRUE;
}

void EngineCalls::homeKey() {
    env_->CallStaticVoidMethod(activity_, home_);
    check();
}

bool EngineCalls::keyboardShown() {
    jboolean r = env_->CallStaticBooleanMethod(renderer_, keyboard_);
    check();
    return r == JNI_TRUE;
}

void EngineCalls::insertText(const std::string& text) {
    jstring s = platform::Jni::newString(env_, text);  // any UTF-8, not Java's modified form
    // With no string there is nothing to send; check clears whatever exception the failed
    // conversion left.
    if (!s) {
        check();
        return;
    }
    env_->CallStaticVoidMethod(renderer_, insert_, s);
    check();
    env_->DeleteLocalRef(s);
}

void EngineCalls::deleteBackward() {
    env_->CallStaticVoidMethod(renderer_, delete_);
    check();
}

} // namespace vqhost

// The engine's natives that the Java side's renderer calls on the GL thread:
// one frame, touches, typed text, pause and resume. (The renderer start-up native belongs
// to the game library.)
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/IMEDispatcher.h"
#include "platform/Jni.h"
#include "platform/NotificationCenter.h"

#include <jni.h>

#include <vector>

namespace {

// Reads three parallel Java arrays; false when they are missing or of unequal length.
bool readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, std::vector<int>& outIds,
                 std::vector<float>& outXs, std::vector<float>& outYs) {
    // The null test comes first because JNI's GetArrayLength must not be handed a null array.
    if (!ids || !xs || !ys) return false;
    jsize n = env->GetArrayLength(ids);
    // Equal lengths keep the region copies below in range; a shorter array would raise a Java
    // exception there. Three empty arrays pass and give a touch count of 0.
    if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) return false;
    // The ids go through a jint buffer and are converted one by one at the end, while jfloat is
    // plain float and can be copied straight into the output.
    std::vector<jint> jids(n);
    outIds.resize(n);
    outXs.resize(n);
    outYs.resize(n);
    env->GetIntArrayRegion(ids, 0, n, jids.data());
    env->GetFloatArrayRegion(xs, 0, n, outXs.data());
    env->GetFloatArrayRegion(ys, 0, n, outYs.data());
    for (jsize i = 0; i < n; ++i) outIds[i] = jids[i];
    return true;
}

} // namespace

extern "C" {

// The JVM finds these functions by name, so each name has to keep matching the Java package, class
// and method.
JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    platform::Director::shared().mainLoop();
}

// The application's own callback runs before the notification goes out, so observers hear of the
// pause after it has returned. Without an application neither happens.
JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (platform::Application* app = platform::Application::sharedApplication()) {
        app->applicationDidEnterBackground();
        platform::NotificationCenter::shared().postNotification(platform::kEventComeToBackground);
    }
}

// A resume that arrives before the application exists or has handed over its GL view does nothing.
JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    platform::Application* app = platform::Application::sharedApplication();
    if (app && platform::Director::shared().getOpenGLView()) app->applicationWillEnterForeground();
}

// A single touch is passed as arrays of length one. They live on this stack frame, so the pointers
// are good just for the duration of the call.
JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                               jfloat y) {
    int ids[1] = {id};
    float xs[1] = {x}, ys[1] = {y};
    platform::GLView::shared().handleTouchesBegin(1, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                             jfloat y) {
    int ids[1] = {id};
    float xs[1] = {x}, ys[1] = {y};
    platform::GLView::shared().handleTouchesEnd(1, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    // One call can carry several pointers, matched by position: ids {0, 2}, xs {10, 40}, ys {20,
    // 50} put touch 2 at (40, 50). Mismatched arrays drop the whole event.
    std::vector<int> i;
    std::vector<float> x, y;
    if (readTouches(env, ids, xs, ys, i, x, y))
        platform::GLView::shared().handleTouchesMove(int(i.size()), i.data(), x.data(), y.data());
}

JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                jintArray ids, jfloatArray xs,
                                                                                jfloatArray ys) {
    std::vector<int> i;
    std::vector<float> x, y;
    if (readTouches(env, ids, xs, ys, i, x, y))
        platform::GLView::shared().handleTouchesCancel(int(i.size()), i.data(), x.data(), y.data());
}

// The keyboard's typed text (UTF-8 through Java's string) and its delete key.
JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeInsertText(JNIEnv* env, jclass, jstring text) {
    if (!text) return;
    // The local string keeps the bytes alive during the dispatch. The length passed on counts
    // bytes, not characters: "é" gives 2.
    const std::string bytes = platform::Jni::toStdString(env, text);
    platform::IMEDispatcher::shared().dispatchInsertText(bytes.data(), int(bytes.size()));
}

JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeDeleteBackward(JNIEnv*, jclass) {
    platform::IMEDispatcher::shared().dispatchDeleteBackward();
}

} // extern "C"

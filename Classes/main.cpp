// Native entry points of the game library: the library-load hook, the
// renderer start-up native and the activity's back and home keys.
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "GameApplication.h"
#include "platform/Director.h"
#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/GLView.h"
#include "platform/Jni.h"
#include "platform/NotificationCenter.h"
#include "platform/Primitives.h"
#include "platform/TextureCache.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    platform::Jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The GL surface was created: the first start of the game, or a GL context
// made anew while the process lived, whose engine resources are rebuilt.
JNIEXPORT void JNICALL Java_com_velqora_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    platform::Director& director = platform::Director::shared();
    if (!director.getOpenGLView()) {
        platform::GLView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        auto* app = new GameApplication();  // the one delegate, kept for the process
        app->run();
        return;
    }
    platform::Primitives::init();
    platform::GLStateCache::invalidate();
    platform::ProgramCache::shared().reloadDefaultShaders();
    platform::TextureCache::shared().reloadAllTextures();
    platform::NotificationCenter::shared().postNotification(platform::kEventComeToForeground);
    director.setGLDefaultValues();
}

JNIEXPORT jboolean JNICALL Java_com_dunmere_dnmjavalib_DNMActivity_nativeHandleBackButton(JNIEnv*, jclass) {
    return dunmere::EngineUtils::GetInstance()->getScreenManager()->HandleBackButton() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_DNMActivity_nativeHandleHomeButton(JNIEnv*, jclass) {
    dunmere::EngineUtils::GetInstance()->getScreenManager()->HandleHomeButton();
}

} // extern "C"

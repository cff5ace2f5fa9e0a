#include "services/W3iAdapter.h"

#include "data/OstreGameData.h"
#include "platform/Jni.h"
#include "screens/GlobalsUtils.h"

namespace dunmere {

namespace {

void callVoid(const char* method) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, "com/dunmeregames/velqora/W3IManager", method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
}

} // namespace

void W3iAdapter::InitW3i(const std::string&, const std::string&, const std::string&) {
    callVoid("PreFetchNonRewardInterstitialAd");
}

void W3iAdapter::RedeemCurrency() {
    if (ostrelune::OstreGameData::getInstance()->getIsNativeXEnabled()) callVoid("RedeemCurrency");
}

void W3iAdapter::ShowNonRewardInterstitialAd() {
    if (ostrelune::OstreGameData::getInstance()->getIsNativeXEnabled()) callVoid("ShowNonRewardInterstitialAd");
    else vqr::GlobalsUtils::getInstance()->setIsTouchDisable(false);
}

void W3iAdapter::NonRewardInterstitialAdState(int state) {
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    if (state == 0) globals->setNonRewardInterstitialAdNotAvailable(true);
    globals->setIsTouchDisable(false);
}

} // namespace dunmere

extern "C" JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_W3IManager_nativeIntersialCallBack(JNIEnv*, jclass,
                                                                                                  jint state) {
    dunmere::W3iAdapter::NonRewardInterstitialAdState(state);
}

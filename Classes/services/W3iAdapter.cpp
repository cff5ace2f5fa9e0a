#include "services/W3iAdapter.h"

#include "data/OstreGameData.h"
#include "platform/Jni.h"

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

} // namespace dunmere

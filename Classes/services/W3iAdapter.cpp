/*
 * Connects the game to the Java offer manager in both directions. Requests go down through the Jni
 * wrappers, most of them only when the game data enables the service; results come back through
 * the two exported functions at the end, which hand them to the adapter. Showing an interstitial
 * is tied to the touch lock, which is released either by the callback or at once when no call was
 * made.
 */
#include "services/W3iAdapter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "data/OstreGameData.h"
#include "platform/Jni.h"
#include "platform/Log.h"
#include "screens/GlobalsUtils.h"

namespace dunmere {

namespace {

const char* const kW3IManager = "com/dunmeregames/velqora/W3IManager";

// Serves the Java methods that take and return nothing. The result tells whether the method was
// found and called, not whether an ad or offer appeared.
bool callVoid(const char* method) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kW3IManager, method, "()V")) return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
    return true;
}

// Read anew at each request, so a change in the game data takes effect on the next call.
bool offerServiceEnabled() { return ostrelune::OstreGameData::getInstance()->getIsNativeXEnabled(); }

} // namespace

bool InitW3iJni(const std::string& appId, const std::string& deviceId) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kW3IManager, "InitW3i", "(Ljava/lang/String;Ljava/lang/String;)V"))
        return false;
    // Opened before the two strings are made, so that both local references fall inside it.
    platform::JniLocalFrame frame(info.env);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(info.env, appId),
                                   platform::Jni::newString(info.env, deviceId));
    platform::Jni::clearException(info.env);
    return true;
}

bool PreFetchNonRewardInterstitialAdJni() { return callVoid("PreFetchNonRewardInterstitialAd"); }
bool ShowNonRewardInterstitialAdJni() { return callVoid("ShowNonRewardInterstitialAd"); }
bool ShowOfferWallJni() { return callVoid("ShowOfferWall"); }
bool showFeaturedOfferJni() { return callVoid("ShowFeaturedOffer"); }
bool RedeemCurrencyJni() { return callVoid("RedeemCurrency"); }

// Uses none of its arguments and only starts the interstitial prefetch, without asking
// offerServiceEnabled.
void W3iAdapter::InitW3i(const std::string&, const std::string&, const std::string&) {
    PreFetchNonRewardInterstitialAdJni();
}

void W3iAdapter::RedeemCurrency() {
    if (offerServiceEnabled()) RedeemCurrencyJni();
}

// Leaves touch locked after a successful call, because NonRewardInterstitialAdState unlocks it
// when Java reports back. A disabled service or a missing method unlocks it here.
void W3iAdapter::ShowNonRewardInterstitialAd() {
    // Without a Java method no callback follows: touch must not stay locked.
    if (offerServiceEnabled() && ShowNonRewardInterstitialAdJni()) return;
    vqr::GlobalsUtils::getInstance()->setIsTouchDisable(false);
}

void W3iAdapter::ShowOfferWall() {
    if (offerServiceEnabled()) ShowOfferWallJni();
}

void W3iAdapter::ShowFeaturedOffer() {
    if (offerServiceEnabled()) showFeaturedOfferJni();
}

void W3iAdapter::NonRewardInterstitialAdState(int state) {
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    // State 0 also records that no ad is available; touch is unlocked for every state, or the
    // player would be stuck.
    if (state == 0) globals->setNonRewardInterstitialAdNotAvailable(true);
    globals->setIsTouchDisable(false);
}

// Posts the amount as decimal text: 250 goes out as "250", while 0 or -5 is logged and credits
// nothing.
void W3iAdapter::CurrencyRedeemed(int coins) {
    if (coins <= 0) {
        platform::logTag("W3iAdapter", "redeemed amount %d dropped: only a positive one is credited", coins);
        return;
    }
    // Made with its own reference, not autoreleased: this thread has no pool of
    // the GL thread's; the queued notification keeps its own reference.
    auto* amount = new DNMString(std::to_string(coins));
    amount->setAsInt();
    DNMNotificationCenter::sharedNotificationCenter()->postNotification("OstreUserDataManagerRedeemCurrency", amount);
    amount->release();
}

} // namespace dunmere

// Java finds this function by its exported name, which spells out package, class and method. The
// spelling must match the Java declaration exactly, so neither side can be renamed alone.
extern "C" JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_W3IManager_nativeIntersialCallBack(JNIEnv*, jclass,
                                                                                                  jint state) {
    dunmere::W3iAdapter::NonRewardInterstitialAdState(state);
}

// Bound by name in the same way; the amount is checked in CurrencyRedeemed, not here.
extern "C" JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_W3IManager_nativeRedeemCurrencyCallBack(JNIEnv*, jclass,
                                                                                                       jint coins) {
    dunmere::W3iAdapter::CurrencyRedeemed(coins);
}

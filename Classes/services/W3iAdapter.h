#pragma once

#include <string>

namespace dunmere {

// The offer-wall bridge over the Java class W3IManager: the offer wall, the
// featured offer, the non-rewarded interstitial and the redemption of
// offer-wall coins. Every call but the interstitial prefetch reaches Java only
// while the game data enables the offer service. No state of its own; the
// operations run on the GL thread, the two natives on a Java thread (they
// only queue a notification or write the global state's atomic flags).
class W3iAdapter {
public:
    // The arguments are not used: the Java side prefetches an interstitial.
    static void InitW3i(const std::string& appId, const std::string& deviceId, const std::string& appName);
    // Asks Java to redeem the offer-wall coins; the amount comes back through the native.
    static void RedeemCurrency();
    // Shows a non-rewarded interstitial whose closing gives touch back; with the
    // service disabled or the Java method missing, gives touch back at once.
    static void ShowNonRewardInterstitialAd();
    // Opens the offer wall.
    static void ShowOfferWall();
    // Opens the featured offer.
    static void ShowFeaturedOffer();
    // The interstitial has closed (0: none was available): touch is given back.
    static void NonRewardInterstitialAdState(int state);
    // A redemption's report: a positive amount is posted as
    // "OstreUserDataManagerRedeemCurrency" for the GL thread; any other is logged and dropped.
    static void CurrencyRedeemed(int coins);
};

// The Java wrappers; each false (nothing called) when the method is missing.
bool InitW3iJni(const std::string& appId, const std::string& deviceId);
bool PreFetchNonRewardInterstitialAdJni();
bool ShowNonRewardInterstitialAdJni();
bool ShowOfferWallJni();
bool showFeaturedOfferJni();
bool RedeemCurrencyJni();

} // namespace dunmere

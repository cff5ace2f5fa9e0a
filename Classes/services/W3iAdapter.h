#pragma once

#include <string>

namespace dunmere {

// The offer-wall bridge: the interstitial prefetch, the non-rewarded
// interstitial and the currency redemption, each only when the game data
// enables the offer service (the prefetch always). The interstitial's callback
// arrives on the Java side's thread and touches only the global state's
// atomic flags.
class W3iAdapter {
public:
    // The arguments are not used: the Java side prefetches an interstitial.
    static void InitW3i(const std::string& appId, const std::string& deviceId, const std::string& appName);
    // Only when the game data enables the offer wall.
    static void RedeemCurrency();
    // Shows a non-rewarded interstitial, whose closing gives touch back; with
    // the service disabled, gives touch back at once.
    static void ShowNonRewardInterstitialAd();
    // The interstitial has closed (0: none was available): touch is given back.
    static void NonRewardInterstitialAdState(int state);
};

} // namespace dunmere

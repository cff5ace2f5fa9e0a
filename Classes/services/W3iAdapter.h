#pragma once

#include <string>

namespace dunmere {

// The offer-wall bridge. Only the prefetch and the currency redemption are here so far.
class W3iAdapter {
public:
    // The arguments are not used: the Java side prefetches an interstitial.
    static void InitW3i(const std::string& appId, const std::string& deviceId, const std::string& appName);
    // Only when the game data enables the offer wall.
    static void RedeemCurrency();
};

} // namespace dunmere

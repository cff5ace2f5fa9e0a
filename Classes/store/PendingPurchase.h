#pragma once

#include <string>

namespace platform {
class Dictionary;
}

namespace dunmere {

// What a purchase is worth when it comes back with no screen waiting for it
// (after a kill, or once its screen is gone): the coins its screen would have
// credited, bonus included, or for a Double-or-Nothing pack the pot its offer
// would have played again. One entry per short product id, kept in the user
// defaults under "pendingPurchases" and written before the store is asked;
// the entry leaves in the credit's own write. GL thread.
class PendingPurchase {
public:
    static constexpr const char* kKey = "pendingPurchases";

    // Stores the coins for the product; false when the write failed.
    static bool remember(const std::string& productId, int coins);
    // Whether coins are stored for the product; they go to `coins`.
    static bool find(const std::string& productId, int& coins);
    // Puts the entries without the product into `values`, for the caller's
    // one write of the user defaults; nothing when the product has none.
    static void dropInto(platform::Dictionary* values, const std::string& productId);
};

} // namespace dunmere

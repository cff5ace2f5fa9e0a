#pragma once

#include "platform/Object.h"

#include <string>

extern "C" {
// The Java calls, one each; a method that cannot be found reports nothing.
void TrackInstallsJni();
void TrackRevenueJni(double amount);
void TrackActionJni(std::string action);
}

namespace vqr {

// The install-tracking bridge (com/dunmeregames/velqora/HasOffersManager): the
// first launch and every completed purchase. It remembers nothing (whether the
// install was reported is the caller's user default) and passes no identifiers
// or keys. GL thread; one instance for the process, never released.
class HasoffersAdapter : public platform::Object {
public:
    // Logs "MAT : GetInstance" on every call; makes the adapter on the first.
    static HasoffersAdapter* GetInstance();

    // Reports the install.
    void TrackInstalls();
    // Reports the action "Purchase" with the amount widened to a double, in "USD".
    void TrackRevenue(float dollars);
    // Reports the named action; the flag takes no part.
    void TrackAction(std::string action, bool flag);

private:
    HasoffersAdapter() = default;
};

} // namespace vqr

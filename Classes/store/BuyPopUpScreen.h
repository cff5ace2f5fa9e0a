#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The older coin-store pop-up, which the global game state builds and holds
// (never shown) so that the store's atlases stay loaded. So far only that
// holding: set-up loads the atlases, unloading gives them back and has a
// fresh pop-up built. A pop-up let go of while still set up gives its
// atlases back when destroyed.
class BuyPopUpScreen : public VQRGameScreen {
public:
    BuyPopUpScreen() = default;
    ~BuyPopUpScreen() override;

    // Loads the atlases "BuyPopUpScreen" and "GetMoreLootTutorial".
    void InitialzeBuyPopUpScreen();
    void UnloadContent() override;
    bool HandleBackButton() override;

private:
    void unloadAtlases();
    bool atlasesLoaded_ = false;
};

} // namespace vqr

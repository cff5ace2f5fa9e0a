#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The winter promotion over the dimmed menu: Buy Now logs "buy_coins_tap"
// and closes it, Close only closes it; neither opens the store. The back key
// does nothing. Owns its sprites and dimmer. GL thread only.
class WinterSpecialPromoScreen : public VQRGameScreen {
public:
    WinterSpecialPromoScreen();
    ~WinterSpecialPromoScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // The dimmer, then the pop-up.
    void Draw() override;
    void HandleTouchEndAtX(int x, int y) override;

    void OnButtonBuyNow(platform::Object* sender = nullptr);
    void OnButtonClose(platform::Object* sender = nullptr);

    VQRInteractionObject* getBuyNowButton() const { return buyNowButton_; }
    VQRInteractionObject* getCloseButton() const { return closeButton_; }

private:
    VQRBasicObject* background_;
    VQRInteractionObject* buyNowButton_;
    VQRInteractionObject* closeButton_;
    VQRBasicObject* dimmer_;
};

} // namespace vqr

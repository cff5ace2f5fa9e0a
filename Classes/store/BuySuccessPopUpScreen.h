#pragma once

#include "screens/VQRGameScreen.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace dunmere {
class DNMBasicObject;
class DNMFontManager;
class DNMTTFLabel;
}

namespace vqr {

class VQRBasicObject;
class VQRCoinFallAnimation;
class VQRInteractionObject;

// The panel the bonus-pack offer and the coins-received pop-up share: the
// "BuySuccessPopUpScreen" art, the player's balance drawn in the bitmap font
// "geometric_40" every frame (read anew, so a credit shows at once) and a
// shower of falling coins. Never shown by itself. Owns its members; the
// display list holds its own reference to each child. Back does nothing.
// GL thread only.
class BuySuccessPopUpScreen : public VQRGameScreen {
public:
    BuySuccessPopUpScreen();
    ~BuySuccessPopUpScreen() override;

    // Has the panel's art decoded ahead: screens that may open it call this
    // as they load, so the frame that opens it only uploads the art.
    static void PrepareArt();

    void LoadContent() override;
    void UnloadContent() override;
    // The coin shower, then the screen.
    void Update(double dt) override;
    // The children, then the balance.
    void Draw() override;
    virtual void onBtnBuyNow(platform::Object* sender);
    // Leaves through ExitScreen.
    virtual void onBtnClose(platform::Object* sender);
    // Flags the pop-up for removal.
    virtual void ExitScreen();

    // The balance as drawn: the user's coins with thousands separators.
    static std::string BalanceText();
    dunmere::DNMTTFLabel* getCoinsLabel() const { return coinsLabel; }
    dunmere::DNMTTFLabel* getPriceLabel() const { return priceLabel; }
    dunmere::DNMTTFLabel* getBalanceLabel() const { return balanceLabel; }
    VQRInteractionObject* getBuyNowButton() const { return btnBuyNow; }
    VQRInteractionObject* getCloseButton() const { return btnClose; }
    VQRBasicObject* getMessage() const { return message; }
    VQRCoinFallAnimation* getCoinShower() const { return coinShower; }

protected:
    // Loads "geometric_40_0" and reads the balance font with it.
    void LoadBalanceFont();
    // Draws the balance from the balance label's position, left-aligned.
    void DrawBalance();
    // Lets the balance font and its texture go.
    void UnloadBalanceFont();
    // Each object takes its own frame of the panel's atlas and its texture.
    void ShowFrames(std::initializer_list<std::pair<VQRBasicObject*, const char*>> frames);
    // The objects become display children, in that order.
    void AddChildren(std::initializer_list<dunmere::DNMBasicObject*> objects);
    // The objects at (0, 0): the atlas places their frames.
    static void PlaceAtOrigin(std::initializer_list<dunmere::DNMBasicObject*> objects);

    VQRBasicObject* background;
    VQRBasicObject* box;
    VQRBasicObject* balanceCaption;
    VQRBasicObject* message;
    VQRBasicObject* specialDeal;
    VQRBasicObject* rotatingCoin;
    VQRBasicObject* logo;
    VQRBasicObject* coins;
    VQRBasicObject* stars;
    dunmere::DNMFontManager* balanceFont = nullptr;
    VQRCoinFallAnimation* coinShower;
    dunmere::DNMTTFLabel* coinsLabel;
    dunmere::DNMTTFLabel* balanceLabel;
    dunmere::DNMTTFLabel* priceLabel;
    VQRInteractionObject* btnBuyNow;
    VQRInteractionObject* btnClose;
};

} // namespace vqr

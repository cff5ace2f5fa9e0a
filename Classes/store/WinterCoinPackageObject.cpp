/*
 * Builds one coin-store row from a package and remembers a tap on Buy until the store asks for it.
 * The calls have an order: initialise with a package and a screen, set the row's position, then
 * arrange, since the parts are placed from that position and nothing is drawn before. The tap
 * handler starts no purchase itself; the store polls takeBuyTap and acts on it. Icon, bonus and
 * total are prepared and placed but not drawn.
 */
#include "store/WinterCoinPackageObject.h"

#include "data/CoinPackageVO.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRGameScreen.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/DNMTTFLabel.h"

#include "platform/String.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vqr {

namespace {
platform::String* str(const char* s) { return platform::String::create(s); }

// The caller owns the new label's reference; the row's destructor releases it.
dunmere::DNMTTFLabel* label(float size, float width, float height) {
    auto* l = new dunmere::DNMTTFLabel("Aachen BT", size, platform::TextAlignment::Center);
    l->SetDimensions(platform::Size(width, height));
    return l;
}
} // namespace

WinterCoinPackageObject::WinterCoinPackageObject()
    : coinsLabel(label(14, 70, 18)),
      bonusLabel(label(10, 40, 12)),
      totalLabel(label(14, 90, 18)),
      priceLabel(label(14, 120, 18)),
      icon(new VQRBasicObject()),
      buyButton(new VQRInteractionObject(this, VQ_SEL_OBJECT(WinterCoinPackageObject::OnButtonBuy))) {}

WinterCoinPackageObject::~WinterCoinPackageObject() {
    for (platform::Object* o : {static_cast<platform::Object*>(coinsLabel), static_cast<platform::Object*>(bonusLabel),
                                static_cast<platform::Object*>(totalLabel), static_cast<platform::Object*>(priceLabel),
                                static_cast<platform::Object*>(icon), static_cast<platform::Object*>(buyButton)})
        o->release();
}

// The package must not be null, as it is read at once. The screen supplies the textures and takes
// the button into its touch handling.
void WinterCoinPackageObject::InitializeWinterCoinPackageObject(ostrelune::CoinPackageVO* package, int iconFrame,
                                                                VQRGameScreen* screen) {
    setCoinPackage(package);
    // The row keeps the id as its own string, so getProductId does not go through the package.
    productId = package->getId();
    icon->PlayAnimationWithName(str("WinterBuyCoinPopUp/icon"), 0.0f);
    screen->SetTextureTo(icon);
    icon->SetAction(dunmere::DNMAction::SetNotAnimating());
    // The animation serves as a set of still pictures: it is stopped, and the frame number picks
    // the one for this package.
    icon->SetFrame(iconFrame);
    icon->SetScalingFactor(0.8f);
    buyButton->PlayAnimationWithName(str("WinterBuyCoinPopUp/BuyBtn"), 0.0f);
    screen->SetTextureTo(buyButton);
    buyButton->SetAction(dunmere::DNMAction::SetNotAnimating());
    const int value = package->getValue();
    coinsLabel->setText(GlobalsUtils::AddCommasInNumber(value));
    coinsLabel->SetColor(0.1f, 0.1f, 0.1f, 1);
    char price[48];
    // Two decimals always, so 4.9 reads "USD 4.90"; snprintf cuts the text rather than run past
    // the buffer.
    std::snprintf(price, sizeof price, "USD %0.2f", double(package->getDollarValue()));
    priceLabel->setText(price);
    priceLabel->SetColor(0.1f, 0.1f, 0.1f, 1);
    // Prepared, not drawn: the bonus and the total it gives.
    const int bonus = package->getBonusValue();
    if (bonus > 0) {
        bonusLabel->setText(std::to_string(bonus) + "%");
        // The bonus is a percentage of the coins, and the division drops any fraction: 12000 with
        // 25 gives 15000, and 999 with 10 gives 999 + 99 = 1098. The 64-bit product matters for
        // large packs: 50,000,000 * 50 is 2,500,000,000, more than a 32-bit int holds.
        totalLabel->setText(GlobalsUtils::AddCommasInNumber(std::int64_t{value} + std::int64_t{value} * bonus / 100));
    } else {
        totalLabel->setText(std::to_string(value));
    }
    screen->AddInteractionObject(buyButton);
}

void WinterCoinPackageObject::ArrangeObject() {
    // Read once, so moving the row later does not move its parts until ArrangeObject runs again.
    const float x = GetX(), y = GetY();
    coinsLabel->SetPosition(x, y);
    bonusLabel->SetPosition(x + 85, y);
    totalLabel->SetPosition(x + 90, y);
    priceLabel->SetPosition(x + 178, y);
    // The icon and the button take their places from labels, so these lines must follow the label
    // positions above.
    icon->SetCenter(totalLabel->GetCenterX(), totalLabel->GetCenterY());
    buyButton->SetCenter(priceLabel->GetCenterX() + 66, priceLabel->GetCenterY());
    arranged = true;
}

void WinterCoinPackageObject::Draw() {
    // Until then the parts have no places of their own.
    if (!arranged) return;
    coinsLabel->Draw();
    priceLabel->Draw();
    buyButton->Draw();
}

void WinterCoinPackageObject::HandleTouchAtX(int, int) {}

void WinterCoinPackageObject::HandleTouchEndAtX(int, int) {}

void WinterCoinPackageObject::OnButtonBuy(platform::Object*) {
    std::printf("Button Tap\n");
    // A flag, not a count: two taps before the store looks give one purchase request.
    buyTapped_ = true;
}

// Reading clears the flag, so one tap is handed out once; a second call straight after returns
// false.
bool WinterCoinPackageObject::takeBuyTap() {
    const bool tapped = buyTapped_;
    buyTapped_ = false;
    return tapped;
}

} // namespace vqr

/*
 * Draws one coin package as a button with two texts and turns a press into a purchase request.
 * setCoinDataTextFields stores the package and lays the texts out from the button's frame, so the
 * button needs its frame first. A press buys nothing itself: it posts the package id as a
 * notification for a listener to act on.
 */
#include "store/CoinPackageDisplayBox.h"

#include "data/CoinPackageVO.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRInteractionObject.h"
#include "store/BuyPopUpScreen.h"
#include "store/DNMIAPAdapter.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/String.h"

#include <cstdio>

namespace vqr {

namespace {
dunmere::DNMTTFLabel* label() { return new dunmere::DNMTTFLabel("Aachen BT", 14, platform::TextAlignment::Center); }
} // namespace

CoinPackageDisplayBox::CoinPackageDisplayBox()
    : buyButton(new VQRInteractionObject(this, VQ_SEL_OBJECT(CoinPackageDisplayBox::onBtnBuy))),
      priceLabel(label()),
      coinsLabel(label()) {
    buyButton->SetPosition(0, 0);
}

CoinPackageDisplayBox::~CoinPackageDisplayBox() {
    priceLabel->release();
    coinsLabel->release();
    buyButton->release();
    setCoinPackage(nullptr);
}

// Retaining before releasing keeps the object alive when the same package is set again. Passing
// null just drops the old one, as the destructor does.
void CoinPackageDisplayBox::setCoinPackage(ostrelune::CoinPackageVO* package) {
    if (package) package->retain();
    if (coinPackage) coinPackage->release();
    coinPackage = package;
}

void CoinPackageDisplayBox::setCoinDataTextFields(ostrelune::CoinPackageVO* package) {
    setCoinPackage(package);
    // With null the package is dropped but the texts keep their last values.
    if (!package) return;
    // The button's frame sits where the atlas puts it; the texts follow it.
    const float x = buyButton->GetX() + buyButton->GetOffsetX();
    const float y = buyButton->GetY() + buyButton->GetOffsetY();
    priceLabel->SetDimensions(platform::Size(95, 14));
    priceLabel->SetColor(1, 1, 1, 1);
    priceLabel->SetCenter(platform::Point(x + 56, y + 26));
    char price[48];
    // Two decimals are always shown, so 1.5 reads "USD 1.50".
    std::snprintf(price, sizeof price, "USD %0.2f", double(package->getDollarValue()));
    priceLabel->setText(price);
    coinsLabel->SetDimensions(platform::Size(95, 18));
    coinsLabel->SetColor(0, 0, 0, 1);
    coinsLabel->SetCenter(platform::Point(x + 56, y + 156));
    coinsLabel->setText(GlobalsUtils::AddCommasInNumber(package->getValue()));
}

void CoinPackageDisplayBox::onBtnBuy(platform::Object*) {
    if (!coinPackage) return;
    if (dunmere::DNMIAPAdapter::HaveNetwork()) {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(
            BuyPopUpScreenNotif, platform::String::create(coinPackage->getId()));
    } else {
        dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new NoNetworkConnectionPopUpScreen());
    }
}

// The button's art is the box itself, so it is drawn first, beneath the texts.
void CoinPackageDisplayBox::Draw() {
    buyButton->Draw();
    priceLabel->Draw();
    coinsLabel->Draw();
}

} // namespace vqr

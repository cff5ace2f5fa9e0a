/*
 * Shows the "hourly bonus is ready" pop-up and pays the bonus when Collect is tapped. LoadContent
 * lays the art out around the chest, and Draw puts the dimmer beneath it and turns the sun-burst.
 * onBtnCollect pays through HourlyBonus, reports the coins, asks the server for a reset and opens
 * the coins-received pop-up before closing this one. The server's answer can arrive after the
 * screen has closed, so a reference is held for it and given back by whichever reset callback
 * runs.
 */
#include "bonus/CollectHourlyBonusPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "bonus/HourlyBonus.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "store/BuyBonusSuccessPopUpScreen.h"

#include <ctime>
#include <string>

namespace vqr {

namespace {

// Used for both loading and unloading, and it is also the prefix of each frame name in
// LoadContent.
const char* const kAtlas = "MiniPopupScreen";

platform::String* str(const char* s) { return platform::String::create(s); }


// 29, 13, 0 of 255 at 80 %.
void inkLabel(dunmere::DNMTTFLabel* label) {
    label->SetDimensions(platform::Size(320, 24));
    label->SetColor(0.11372549f, 0.050980393f, 0, 0.8f);
}

}  // namespace

CollectHourlyBonusPopUpScreen::CollectHourlyBonusPopUpScreen()
    : background_(new VQRBasicObject()),
      glow_(new VQRBasicObject()),
      sunBurst_(new VQRBasicObject()),
      chest_(new VQRBasicObject()),
      headerLine_(new VQRBasicObject()),
      dimmer_(new dunmere::ScreenFader()),
      collectButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(CollectHourlyBonusPopUpScreen::onBtnCollect))) {
    dimmer_->setAlpha(0.7f);
}

CollectHourlyBonusPopUpScreen::~CollectHourlyBonusPopUpScreen() {
    for (platform::Object* o : {static_cast<platform::Object*>(background_), static_cast<platform::Object*>(glow_),
                                static_cast<platform::Object*>(sunBurst_), static_cast<platform::Object*>(chest_),
                                static_cast<platform::Object*>(headerLine_),
                                static_cast<platform::Object*>(collectButton_)})
        o->release();
    // UnloadContent may already have released the dimmer and set it to null, and the labels are
    // made only in LoadContent, hence the tests.
    if (dimmer_) dimmer_->release();
    if (titleLabel_) titleLabel_->release();
    if (messageLabel_) messageLabel_->release();
}

void CollectHourlyBonusPopUpScreen::LoadContent() {
    LoadTPFiles(str(kAtlas));
    BuySuccessPopUpScreen::PrepareArt();  // a collect opens the coins-received pop-up
    const struct {
        VQRBasicObject* object;
        const char* frame;
    } sprites[] = {{background_, "MiniPopupScreen/popUpBg"}, {glow_, "MiniPopupScreen/Glow"},
                   {sunBurst_, "MiniPopupScreen/SunBurst"}, {chest_, "MiniPopupScreen/Chest"},
                   {headerLine_, "MiniPopupScreen/HeaderLine"}};
    // The frames have to be loaded before the layout below, which reads the chest's offset and
    // size from its frame.
    for (const auto& s : sprites) {
        s.object->LoadFrameWithName(str(s.frame));
        SetTextureTo(s.object);
    }
    collectButton_->PlayAnimationWithName(str("MiniPopupScreen/btnCollect"), 0);
    collectButton_->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(collectButton_);
    for (VQRBasicObject* o : {background_, glow_, sunBurst_, chest_, headerLine_,
                              static_cast<VQRBasicObject*>(collectButton_)}) {
        // Without this extra reference the display list and the member would share one, and the
        // destructor's release would be one too many.
        o->retain();  // the display list takes a reference of its own
        addDisplayChild(o);
    }
    // The frames' places come from the atlas.
    for (VQRBasicObject* o : {background_, glow_, chest_, headerLine_, static_cast<VQRBasicObject*>(collectButton_)})
        o->SetPosition(0, 0);

    // With the position at 0, 0 the chest's place is its frame offset alone. An offset of 200 and
    // a width of 80 give a centre of 240, which the sun-burst and both labels share. The sun-burst
    // was left out of the loop above because it is centred here instead.
    const float chestX = chest_->GetX() + chest_->GetOffsetX();
    const float chestY = chest_->GetY() + chest_->GetOffsetY();
    const float chestWidth = chest_->GetDrawRectWidth();
    const float chestHeight = chest_->GetDrawRectHeight();
    sunBurst_->SetCenter(chestX + chestWidth / 2, chestY + chestHeight / 2);

    titleLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 20, platform::TextAlignment::Center);
    inkLabel(titleLabel_);
    // The title's height hangs mostly on the fixed 125 and the message's on half the chest. For a
    // chest 100 high the title is centred at chestY + 129 and the message at chestY + 110; a
    // taller chest changes the gap between them.
    titleLabel_->SetCenter(platform::Point(chestX + chestWidth / 2, chestY + 125 + chestHeight / 25));
    titleLabel_->setText("HOURLY BONUS");
    messageLabel_ = new dunmere::DNMTTFLabel("Aachen BT", 14, platform::TextAlignment::Center);
    inkLabel(messageLabel_);
    messageLabel_->SetCenter(platform::Point(chestX + chestWidth / 2, chestY + 60 + chestHeight / 2));
    messageLabel_->setText("Your Hourly Bonus is ready");

    AddInteractionObject(collectButton_);
    for (dunmere::DNMTTFLabel* label : {titleLabel_, messageLabel_}) {
        label->retain();
        addDisplayChild(label);
    }
    RevealScreen();
}

void CollectHourlyBonusPopUpScreen::UnloadContent() {
    if (dimmer_) dimmer_->release();
    // Draw and the destructor both test this pointer, so it must be null once the reference is
    // gone.
    dimmer_ = nullptr;
    // The children leave the display list before the atlas they draw from is unloaded.
    removeAllDisplayChildren();
    UnloadTextureFile(str(kAtlas));
    VQRGameScreen::UnloadContent();
}

void CollectHourlyBonusPopUpScreen::Draw() {
    // Drawn before the base class draws the children, so it darkens what lies behind the pop-up
    // and not the pop-up itself.
    if (dimmer_) dimmer_->Draw();
    RotateGlow();
    VQRGameScreen::Draw();
}

// One fixed step per Draw with no elapsed time in it, so the speed of the turn follows the frame
// rate.
void CollectHourlyBonusPopUpScreen::RotateGlow() { sunBurst_->SetRotation(sunBurst_->GetRotation() - kTurnPerFrame); }

void CollectHourlyBonusPopUpScreen::onBtnCollect(platform::Object*) {
    // The screen may still take taps while it is closing; the latch keeps a double tap from paying
    // or reporting twice.
    if (collected_) return;
    collected_ = true;
    // One reading of the clock serves both the check and the payment, so the two cannot disagree
    // at the boundary.
    const double now = static_cast<double>(std::time(nullptr));
    // A bonus that is not due at the time of the tap pays nothing and opens no pop-up; the screen
    // just closes.
    if (HourlyBonus::IsDue(now)) {
        const int coins = HourlyBonus::Collect(now);
        dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Hourly_bonus", coins);
        dunmere::OstreAnalyticsManager::Initialize();
        dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Hourly_bonus", std::to_string(coins));
        GlobalsUtils* globals = GlobalsUtils::getInstance();
        // Takes this bonus off the count before the notification goes out, so 2 waiting bonuses
        // have become 1 by then.
        globals->setBonusNotificationCount(globals->getBonusNotificationCount() - 1);
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus");
        // Must be answered by exactly one of the two callbacks: with no answer the held reference
        // keeps the screen alive, and a second answer would release it once too often.
        HourlyBonus::CallForPlayer("User.resetHourlyBonus", this,
                                   VQ_SEL_OBJECT(CollectHourlyBonusPopUpScreen::HourlyBonusResetSuccess),
                                   VQ_SEL_OBJECT(CollectHourlyBonusPopUpScreen::HourlyBonusResetFail));
        dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new BuyBonusSuccessPopUpScreen());
        HourlyBonus::ScheduleReminder();
    }
    // Reached whether or not anything was paid. The statements after it use only the globals and
    // none of this screen's members.
    ExitScreen();
    GlobalsUtils::getInstance()->setIsAppMinimizedState(false);
    GlobalsUtils::getInstance()->setIsNeedToShowBuyScreenForHourlyBonus(false);
}

void CollectHourlyBonusPopUpScreen::HourlyBonusResetSuccess(platform::Object*) {
    HourlyBonus::ResetSucceeded();
    // Has to stay the last statement, since it may drop the final reference and destroy this
    // screen.
    release();  // taken when the call went out
}

void CollectHourlyBonusPopUpScreen::HourlyBonusResetFail(platform::Object*) {
    // Passes the time at which the failure arrived, which can be later than the tap that collected
    // the bonus.
    HourlyBonus::ResetFailed(static_cast<double>(std::time(nullptr)));
    release();  // taken when the call went out
}

}  // namespace vqr

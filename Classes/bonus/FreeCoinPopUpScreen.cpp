/*
 * Offers two timed bonuses and redraws their state from the clock. LoadContent places the art and
 * leaves both buttons disabled; from then on every Draw compares the due times with the current
 * time and switches buttons, timers, badges and masks to match, so no separate timer is needed.
 * Touches either reach the button handlers, which open another screen and close this one, or start
 * a purchase whose result arrives as a notification. Collecting also sends a server call, and its
 * reply handlers give back the reference that keeps the pop-up alive meanwhile.
 */
#include "bonus/FreeCoinPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "bonus/DailyBonus.h"
#include "bonus/HourlyBonus.h"
#include "bonus/ScratchScreen.h"
#include "data/ReplyFields.h"
#include "platform/Log.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "screens/TutorialObject.h"
#include "screens/TutorialScreen.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/DNMIAPAdapter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace vqr {

namespace {

const char* const kMenuAtlas = "MainMenuScreen";
const char* const kTutorialAtlas = "GetMoreLootTutorial";
const char* const kScratchPack = "scratcherspack_1";
// Keys read every frame, made once (longer than a short string's inline room).
const std::string kTutorialStarted = "isTutorialStarted", kTutorialCompleted = "isTutorialCompleted",
                  kDailyDue = "dailyBonusResetTime";

platform::String* str(const char* s) { return platform::String::create(s); }
dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
void push(dunmere::DNMGameScreen* screen) { dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(screen); }
// Whole seconds since the epoch; as a double it can be compared directly with the stored due
// times.
double now() { return static_cast<double>(std::time(nullptr)); }

// A count label over its badge: light text, centred on the badge.
void placeCountLabel(dunmere::DNMTTFLabel* label, const VQRBasicObject* badge) {
    label->SetDimensions(platform::Size(200, 200));
    label->SetColor(0.9f, 0.9f, 0.9f, 1);
    label->setText("");
    // The badge is placed at 0,0, so its atlas offset alone says where it is drawn. Its frame must
    // therefore be loaded before this is called.
    label->SetCenter(platform::Point(badge->GetOffsetX() + 10, badge->GetOffsetY() + 9));
}

}  // namespace

// Each object starts with one reference held by this screen and released in the destructor. The
// masks and the dimmer do not join the display list; Draw and drawCountdown draw them by hand.
FreeCoinPopUpScreen::FreeCoinPopUpScreen()
    : background_(new VQRBasicObject()),
      playBadge_(new VQRBasicObject()),
      collectBadge_(new VQRBasicObject()),
      playTimer_(new VQRBasicObject()),
      collectTimer_(new VQRBasicObject()),
      hourlyMask_(new VQRBasicObject()),
      dailyMask_(new VQRBasicObject()),
      playButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(FreeCoinPopUpScreen::OnTouchPlayButton))),
      collectButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(FreeCoinPopUpScreen::OnTouchCollectButton))),
      collectCountLabel_(new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center)),
      playCountLabel_(new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center)),
      dimmer_(new dunmere::ScreenFader()) {
    dimmer_->setAlpha(0.7f);
}

FreeCoinPopUpScreen::~FreeCoinPopUpScreen() {
    // Repeated here for a pop-up that is destroyed without having gone through UnloadContent.
    stopObserving();
    platform::Object* const owned[] = {background_,   playBadge_,     collectBadge_,  playTimer_,
                                       collectTimer_, hourlyMask_,    dailyMask_,     playButton_,
                                       collectButton_, collectCountLabel_, playCountLabel_, dimmer_};
    for (platform::Object* o : owned) o->release();
}

void FreeCoinPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    BuySuccessPopUpScreen::PrepareArt();  // a collect opens the coins-received pop-up
    LoadTPFiles(str(kMenuAtlas));
    LoadTPFiles(str(kTutorialAtlas));
    const struct {
        VQRBasicObject* object;
        const char* frame;
    } frames[] = {
        {background_, "FreeCoinsPopUpBG"},
        {playBadge_, "FreeCoinsPlayBtnNotification"},
        {collectBadge_, "FreeCoinsCollectBtnNotification"},
        {playTimer_, "PlayTimer"},
        {collectTimer_, "collectTimer"},
        {dailyMask_, "dailyBonusMask"},
        {hourlyMask_, "hourlyBonusMask"},
    };
    for (const auto& f : frames) {
        f.object->LoadFrameWithName(str(f.frame));
        SetTextureTo(f.object);
    }
    // Pairs each button with the mask of its own bonus: Play is the daily one, Collect the hourly
    // one. Swapping the masks would lay each over the wrong button.
    const struct {
        VQRInteractionObject* button;
        const char* animation;
        VQRBasicObject* mask;
    } buttons[] = {{playButton_, "FreeCoinsPlayBtn", dailyMask_}, {collectButton_, "FreeCoinsCollectBtn", hourlyMask_}};
    for (const auto& b : buttons) {
        b.button->PlayAnimationWithName(str(b.animation), 0);
        b.button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(b.button);
        // Both stay disabled until the first Draw has checked the clock, so a touch before that
        // cannot claim a bonus.
        b.button->setEnable(false);
    }
    // The frames' places come from the atlas.
    for (VQRBasicObject* o : {background_, static_cast<VQRBasicObject*>(playButton_),
                              static_cast<VQRBasicObject*>(collectButton_), playTimer_, collectTimer_, playBadge_,
                              collectBadge_})
        o->SetPosition(0, 0);
    // Each mask lies on its button's drawn origin.
    for (const auto& b : buttons) {
        // Needs the button's frame and position set above. A button at 0 with an offset of 120
        // puts its mask at 120.
        b.mask->SetPosition(b.button->GetX() + b.button->GetOffsetX(), b.button->GetY() + b.button->GetOffsetY());
        b.mask->SetAlpha(0.8f);
    }
    for (VQRBasicObject* o : {background_, static_cast<VQRBasicObject*>(playButton_),
                              static_cast<VQRBasicObject*>(collectButton_), playBadge_, collectBadge_, playTimer_,
                              collectTimer_}) {
        o->retain();  // the display list takes a reference of its own
        addDisplayChild(o);
    }
    // Badges and timers start hidden for the same reason the buttons start disabled: drawCountdown
    // shows the right ones on the first frame.
    for (VQRBasicObject* o : {playBadge_, collectBadge_, playTimer_, collectTimer_}) o->SetVisible(false);
    AddInteractionObject(playButton_);
    AddInteractionObject(collectButton_);

    placeCountLabel(collectCountLabel_, collectBadge_);
    placeCountLabel(playCountLabel_, playBadge_);
    center()->addObserver(this, VQ_SEL_OBJECT(FreeCoinPopUpScreen::LoadOneTimeScratchScreenOnPurchaseSuccess),
                          "OneTimeScratherLoad", nullptr);
    for (dunmere::DNMTTFLabel* label : {playCountLabel_, collectCountLabel_}) {
        label->retain();
        addDisplayChild(label);
    }
    playerId_ = HourlyBonus::PlayerId();
    RevealScreen();
}

void FreeCoinPopUpScreen::UnloadContent() {
    // Off the stack: a late purchase or tutorial no longer reaches this pop-up.
    stopObserving();
    UnloadTextureFile(str(kTutorialAtlas));
    VQRGameScreen::UnloadContent();
}

// Called from both UnloadContent and the destructor, so the names may already have been removed,
// and "tutorialCompleted" is registered only if the tutorial was shown.
void FreeCoinPopUpScreen::stopObserving() {
    center()->removeObserver(this, "OneTimeScratherLoad");
    center()->removeObserver(this, "tutorialCompleted");
}

// The order makes the layers: the dimmer lies under the pop-up, and the countdowns come last so
// that their masks cover the buttons already drawn.
void FreeCoinPopUpScreen::Draw() {
    dimmer_->Draw();
    VQRGameScreen::Draw();
    drawRemainigTimeForHourlyBonus();
    drawRemainigTimeForDailyBonus();
    // The member is tested first, so the stored settings are no longer read once the tutorial has
    // been shown. It is set before the overlay is pushed, which keeps later frames from adding
    // another.
    if (tutorialShown_ || !defaults()->getBool(kTutorialStarted) || defaults()->getBool(kTutorialCompleted))
        return;
    tutorialShown_ = true;
    AddBonusCollectTutorial();
}

// Runs every frame for each bonus and sets the button state as well as drawing. The waiting branch
// leaves the badge and label as they are, so a badge once shown is not taken back.
bool FreeCoinPopUpScreen::drawCountdown(long long remaining, int period, VQRInteractionObject* button,
                                        VQRBasicObject* timer, VQRBasicObject* badge, dunmere::DNMTTFLabel* label,
                                        VQRBasicObject* mask) {
    // A bonus is due from the very second its time arrives, as 0 counts too.
    if (remaining <= 0) {
        button->setEnable(true);
        timer->SetVisible(false);
        badge->SetVisible(true);
        label->setText("1");
        return true;
    }
    // Grows over the button as the period runs out; a due time further
    // away than one period draws none of it.
    const float passed = 1.0f - static_cast<float>(remaining) / static_cast<float>(period);
    // With a period of 3600 and 900 seconds left, passed is 0.75 and the mask is drawn to three
    // quarters. With 5400 left it would be -0.5, which max raises to 0.
    mask->SetMeterTo(std::max(0.0f, passed), Meter_bottom);
    mask->Draw();
    timer->SetVisible(true);
    button->setEnable(false);
    return false;
}

void FreeCoinPopUpScreen::drawRemainigTimeForHourlyBonus() {
    const bool due = drawCountdown(HourlyBonus::SecondsLeft(now()), HourlyBonus::kPeriodSeconds, collectButton_,
                                   collectTimer_, collectBadge_, collectCountLabel_, hourlyMask_);
    // Once each time the bonus is found due, not every frame.
    if (due && !hourlyDueAnnounced_) center()->postNotification("refreshNotificationCount");
    // Stored every frame, so a bonus that goes back to waiting can be announced again: with due
    // running no, yes, yes, no, yes, the notification goes out on the second and fifth frames.
    hourlyDueAnnounced_ = due;
}

void FreeCoinPopUpScreen::drawRemainigTimeForDailyBonus() {
    // The due time is cut to whole seconds to match the clock. A stored 0 lies far in the past and
    // so counts as due.
    const long long due = static_cast<long long>(std::trunc(defaults()->getDouble(kDailyDue)));
    const long long remaining =
        GlobalsUtils::getInstance()->getIsNeedToShowBuyScreenForDailyBonus() ? 0 : due - static_cast<long long>(now());
    // The result is not used, as only the hourly bonus posts a notification when it falls due.
    drawCountdown(remaining, DailyBonus::kPeriodSeconds, playButton_, playTimer_, playBadge_, playCountLabel_,
                  dailyMask_);
}

void FreeCoinPopUpScreen::HandleTouchEndAtX(int x, int y) {
    // The hit tests below need world coordinates, while the base class is given the original
    // screen coordinates.
    const int wx = static_cast<int>(ScreenToWorldX(static_cast<float>(x)));
    const int wy = static_cast<int>(ScreenToWorldY(static_cast<float>(y)));
    if (!background_->ContainsPoint(wx, wy)) ExitScreen();
    // Must come before the base call. OnTouchPlayButton disables the button, so testing afterwards
    // could take a touch that had just opened the daily card for one on a greyed button, and start
    // a purchase.
    if (playButton_->ContainsPoint(wx, wy) && !playButton_->getIsEnabled()) {
        // The card bought here is credited by the user-data manager, which opens it through "OneTimeScratherLoad".
        dunmere::DNMIAPAdapter::getInstance()->setDelegate(nullptr);
        dunmere::DNMIAPAdapter::BuyProduct(kScratchPack);
    }
    VQRGameScreen::HandleTouchEndAtX(x, y);
}

bool FreeCoinPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

// Opens the card without writing the daily due time; nothing in this method records the bonus as
// used.
void FreeCoinPopUpScreen::OnTouchPlayButton(platform::Object*) {
    playButton_->setEnable(false);
    playTimer_->SetVisible(true);
    dunmere::DNMTextureCache::CleanUpTextures();
    push(new ScratchScreen());
    ExitScreen();
}

void FreeCoinPopUpScreen::OnTouchCollectButton(platform::Object*) {
    // One reading of the clock serves both the due test and Collect, so the two cannot disagree
    // across a second boundary.
    const double t = now();
    // Draw enables the button from an earlier reading, so the due time is checked again at the
    // touch. collected_ is set straight after, before anything is paid, and turns away a second
    // touch while the pop-up closes.
    if (collected_ || !HourlyBonus::IsDue(t)) return;
    collected_ = true;
    platform::log("[DNM] OnTouchCollectButton : Reset %s", ostrelune::ReplyFields::traceId(playerId_).c_str());
    center()->postNotification("CheckForBonusStatus");
    // The call holds a reference to this pop-up, because ExitScreen below may remove it long
    // before the reply. Exactly one of the two handlers must release it.
    HourlyBonus::CallForPlayer("User.resetHourlyBonus", this,
                               VQ_SEL_OBJECT(FreeCoinPopUpScreen::HourlyBonusResetSuccess),
                               VQ_SEL_OBJECT(FreeCoinPopUpScreen::HourlyBonusResetFail));
    PlaySoundEffectSimple("Hand_Win_4.mp3", false);
    const int coins = HourlyBonus::Collect(t);
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Hourly_bonus", coins);
    GlobalsUtils* globals = GlobalsUtils::getInstance();
    // The collected bonus no longer counts as waiting: a count of 2 becomes 1.
    globals->setBonusNotificationCount(globals->getBonusNotificationCount() - 1);
    // Shows the waiting state at once instead of leaving it to the next Draw.
    collectButton_->setEnable(false);
    collectTimer_->SetVisible(true);
    globals->setIsNeedToShowBuyScreenForHourlyBonus(false);
    push(new BuyBonusSuccessPopUpScreen());
    ExitScreen();
    HourlyBonus::ScheduleReminder();
    globals->setIsAppMinimizedState(false);
}

void FreeCoinPopUpScreen::HourlyBonusResetSuccess(platform::Object*) {
    HourlyBonus::ResetSucceeded();
    // Has to stay the last statement: it may drop the final reference and destroy this object.
    release();  // taken when the call went out
}

void FreeCoinPopUpScreen::HourlyBonusResetFail(platform::Object*) {
    // Passes the time of the failure, not the time of the touch. As in the success handler, the
    // release must follow it and come last.
    HourlyBonus::ResetFailed(now());
    release();  // taken when the call went out
}

void FreeCoinPopUpScreen::LoadOneTimeScratchScreenOnPurchaseSuccess(platform::Object*) {
    // Removed first, so another purchase notification does not run this handler again on the same
    // pop-up.
    center()->removeObserver(this, "OneTimeScratherLoad");
    // With a scratch card already on screen no second one is opened, but the pop-up still closes
    // below.
    if (!cardOpened_ && !GlobalsUtils::getInstance()->getScatchScreenActive()) {
        dunmere::DNMTextureCache::CleanUpTextures();
        push(new ScratchScreen());
        defaults()->setBool(true, "ScratchScreenPurchasedActive");
        // Writes the flag out now, so that it does not depend on a later save.
        defaults()->synchronize();
        std::printf("Event Log Added\n");
        std::fflush(stdout);
        cardOpened_ = true;
    }
    ExitScreen();
}

// Builds an overlay with a single step. The step and the overlay refer to objects owned by this
// pop-up, which is set as the overlay's parent.
void FreeCoinPopUpScreen::AddBonusCollectTutorial() {
    auto* overlay = new TutorialScreen();
    overlay->setParentScreen(this);
    auto* step = new TutorialObject();
    step->setTouchObject(collectButton_);
    step->getText()->LoadFrameWithName(str("GetMoreLootTutorial/Text"));
    SetTextureTo(step->getText());
    // The button, its badge and the count are handed over together, so the "1" and its badge are
    // redrawn along with the button they belong to.
    for (dunmere::DNMBasicObject* o : {static_cast<dunmere::DNMBasicObject*>(collectButton_),
                                       static_cast<dunmere::DNMBasicObject*>(collectBadge_),
                                       static_cast<dunmere::DNMBasicObject*>(collectCountLabel_)})
        step->addRedrawObject(o);
    step->getArrow()->PlayAnimationWithName(str("GetMoreLootTutorial/ArrowAnim"), 0.3f);
    step->getArrow()->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    SetTextureTo(step->getArrow());
    // Arrow and text share one position, so their distance from each other comes from the atlas
    // offsets; move both together.
    step->getArrow()->SetPosition(-100, 110);
    step->getText()->SetPosition(-100, 110);
    overlay->addTutorialObject(step);
    overlay->setcurrentLoadedTutorialObject(step);
    // Gives up this method's own reference after the step has been added to the overlay.
    step->release();
    // Registered before the overlay is pushed, so its completion cannot be missed. stopObserving
    // removes it again.
    center()->addObserver(this, VQ_SEL_OBJECT(FreeCoinPopUpScreen::tutorialCompleted), "tutorialCompleted", nullptr);
    push(overlay);
}

void FreeCoinPopUpScreen::tutorialCompleted(platform::Object*) {
    // The same key that Draw tests, so once it is stored a pop-up opened later does not start the
    // tutorial.
    defaults()->setBool(true, "isTutorialCompleted");
    defaults()->synchronize();
}

}  // namespace vqr

/*
 * Takes an e-mail address for the sweepstakes and carries it through a small state machine that
 * Update advances each frame. Enter copies the field into enteredAddress_, checks its form and
 * arms the log-in; UpdateServerConnectionText sends it on a later frame and starts observing the
 * two verdict notifications. Either verdict ends in verdict(), which records the outcome in the
 * shared globals and defaults and replaces this screen with a ScratchScreen. Close leaves without
 * a log-in and brings the daily card's timer up to date. The status line copies a text kept in
 * GlobalsUtils, which the Java bridge writes as well.
 */
#include "bonus/CataboomEntryPopupScreen.h"

#include "bonus/CataboomSDKAdapter.h"
#include "bonus/ScratchScreen.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/MiscAdapter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextFieldTTF.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Log.h"
#include "platform/String.h"

#include <cstring>
#include <ctime>
#include <tuple>
#include <utility>

namespace vqr {

namespace {

// These names have to match, letter for letter, the ones the CataboomManager natives post, or a
// verdict never reaches this screen.
const char* const kWin = "CATABOOM_INSTANT_WIN";
const char* const kLose = "CATABOOM_INSTANT_LOSE";
const char* const kPlaceholderText = "Enter Email";

GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

dunmere::DNMNotificationCenter* centre() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }

platform::String* text(const char* s) { return platform::String::create(s); }

// The action doubles as the event's label, so both columns of the report carry the same text.
void logSweepstakes(const char* action) {
    dunmere::GoogleAnalyticsAdapter::logGAEvent("Cataboom_scratchers", action, action, 1.0);
}

} // namespace

// All members but emailField_ are created here, so the destructor can release them without a test
// even if LoadContent never ran.
CataboomEntryPopupScreen::CataboomEntryPopupScreen()
    : enterButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(CataboomEntryPopupScreen::OnTouchEnterButton))),
      closeButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(CataboomEntryPopupScreen::OnTouchCloseButton))),
      background_(new VQRBasicObject()),
      statusLabel_(new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center)),
      rulesLabel_(new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center)) {}

CataboomEntryPopupScreen::~CataboomEntryPopupScreen() {
    // The notification centre was given a plain target; left registered, it could call a destroyed
    // screen when a verdict arrives.
    stopObserving();
    // The field exists only once LoadContent has run. It is detached from the keyboard before its
    // reference is dropped, so that input does not stay tied to it.
    if (emailField_) {
        emailField_->detachWithIME();
        emailField_->release();
    }
    for (platform::Object* o : {static_cast<platform::Object*>(enterButton_), static_cast<platform::Object*>(closeButton_),
                                static_cast<platform::Object*>(background_), static_cast<platform::Object*>(statusLabel_),
                                static_cast<platform::Object*>(rulesLabel_)})
        o->release();
}

void CataboomEntryPopupScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    dunmere::CataboomSDKAdapter::InitializeCataboomSDK();
    LoadTPFiles(text("CataboomPopup"));

    background_->LoadFrameWithName(text("CataboomPopup/EntryPopUpBG"));
    SetTextureTo(background_);
    show(background_);
    background_->SetPosition(0, 0);

    emailField_ = new dunmere::DNMTextFieldTTF("AachenBT", 13, platform::TextAlignment::Center);
    emailField_->SetDimensions(platform::Size(200, 20));
    emailField_->SetColor(0.9f, 0.9f, 0.9f, 1);
    emailField_->SetCenter(180, 170);
    emailField_->setPlaceHolder("");
    // The hint is put in as real text, with the field's own placeholder left empty. Code that
    // reads the field must therefore compare with kPlaceholderText, as the touch handler and Enter
    // do.
    emailField_->setString(kPlaceholderText);
    emailField_->setDelegate(this);
    show(emailField_);

    for (auto [button, name] : {std::pair{enterButton_, "CataboomPopup/enterBtn"},
                                std::pair{closeButton_, "CataboomPopup/closeBtn"}}) {
        button->PlayAnimationWithName(text(name), 0);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(button);
        button->SetPosition(0, 0);
        show(button);
        AddInteractionObject(button);
    }

    for (auto [label, width, x, y] : {std::tuple{statusLabel_, 290.f, 100.f, 125.f},
                                      std::tuple{rulesLabel_, 330.f, 70.f, 105.f}}) {
        label->SetDimensions(platform::Size(width, 20));
        label->SetColor(0.9f, 0.9f, 0.9f, 1);
        label->setText("");
        label->SetPosition(x, y);
        show(label);
    }
    RevealScreen();
}

void CataboomEntryPopupScreen::Update(double dt) {
    VQRGameScreen::Update(dt);
    UpdateServerConnectionText();
}

void CataboomEntryPopupScreen::HandleTouchEndAtX(int x, int y) {
    // The field and the rules label are tested in world coordinates, while the base class gets the
    // untouched screen coordinates; passing wx and wy to it would shift the button hits.
    const int wx = static_cast<int>(ScreenToWorldX(static_cast<float>(x)));
    const int wy = static_cast<int>(ScreenToWorldY(static_cast<float>(y)));
    if (emailField_ && emailField_->ContainsPoint(wx, wy)) {
        // The field holds the player's address: nothing of it is printed.
        if (std::strcmp(emailField_->getString(), kPlaceholderText) == 0) emailField_->setString("");
        // The keyboard opens on each tap inside the field, but only the untouched hint is wiped,
        // so a half-typed address survives a second tap.
        emailField_->attachWithIME();
    }
    if (rulesLabel_->ContainsPoint(wx, wy)) dunmere::CataboomSDKAdapter::OpenSpecifiedURL(dunmere::CataboomSDKAdapter::RulesPageUrl());
    VQRGameScreen::HandleTouchEndAtX(x, y);
    if (emailField_) emailField_->HandleTouchEnd(wx, wy);
}

void CataboomEntryPopupScreen::OnTouchEnterButton(platform::Object*) {
    platform::log("[Cataboom] On Touch Enter Button");
    // A copy is taken because the field can still be edited in the frames before the log-in goes
    // out; the address sent is the one present when Enter was tapped.
    enteredAddress_ = emailField_ ? emailField_->getString() : "";
    // Clearing this lets a new Enter log in again after an earlier attempt.
    loginStarted_ = false;
    if (enteredAddress_.empty() || enteredAddress_ == kPlaceholderText || !ValidateEmailID(enteredAddress_.c_str())) {
        globals()->setCataboomServerStatus("Invalid Email..Please Re-Enter");
        if (emailField_) emailField_->attachWithIME();
        // The refused text stays in enteredAddress_, so once the player corrects the field the
        // other log-in conditions would hold by themselves. This flag keeps the log-in waiting for
        // another Enter.
        entryAccepted_ = false;
        return;
    }
    platform::log("[Cataboom] Entered Text : %s", "(an address)");
    globals()->setCataboomServerStatus("Logging in to Server...Please Wait...");
    dunmere::MiscAdapter::ShowActivityInticator();
    // Makes the first update after Enter a waiting one. The flag is set last but one here and
    // cleared in UpdateServerConnectionText.
    loginPending_ = true;
    entryAccepted_ = true;
}

void CataboomEntryPopupScreen::UpdateServerConnectionText() {
    // The label is set before the state below is examined, so a status written further down shows
    // one frame later.
    statusLabel_->setText(globals()->getCataboomServerStatus());
    const char* current = emailField_ ? emailField_->getString() : "";
    // Applies until the first Enter with a non-empty field, and the hint text counts as content
    // too. After a refused address enteredAddress_ is not empty, so the "Invalid Email" status is
    // not overwritten by this prompt.
    if (current[0] != '\0' && enteredAddress_.empty()) {
        globals()->setCataboomServerStatus("Please Tap Enter To Continue....");
        dunmere::MiscAdapter::HideActivityInticator();
    }
    // The field's present text must still be valid although enteredAddress_ is what gets sent;
    // spoiling the field after Enter holds the log-in back until it is valid again.
    if (!enteredAddress_.empty() && !loginStarted_ && ValidateEmailID(current) && entryAccepted_) {
        // Frame 1 after Enter shows the "Logging in" text and only clears the flag; frame 2 finds
        // it clear and logs in. Without the wait, the call would be made in the same update that
        // first sets that text.
        if (loginPending_) {
            loginPending_ = false;
        } else {
            platform::log("[Cataboom] Login to Cataboom");
            dunmere::CataboomSDKAdapter::LoginToCataboom(enteredAddress_);
            // Observing may begin after the call because the natives queue their verdicts for the
            // GL thread, which is busy in this method until both observers are in place.
            centre()->addObserver(this, VQ_SEL_OBJECT(CataboomEntryPopupScreen::CataboomInstantWinCallback), kWin,
                                  nullptr);
            centre()->addObserver(this, VQ_SEL_OBJECT(CataboomEntryPopupScreen::CataboomInstantLoseCallback), kLose,
                                  nullptr);
            loginStarted_ = true;
        }
    }
}

void CataboomEntryPopupScreen::CataboomInstantWinCallback(platform::Object*) { verdict(true); }

void CataboomEntryPopupScreen::CataboomInstantLoseCallback(platform::Object*) { verdict(false); }

void CataboomEntryPopupScreen::verdict(bool won) {
    // Comes first so that a second verdict cannot open another scratch card.
    stopObserving();
    logSweepstakes("cataboom_scratchers_played");
    logSweepstakes(won ? "5000dollars_won" : "nothing_won");
    defaults()->setBool(true, "registeredForPrizeSDK");
    defaults()->synchronize();
    globals()->setCataboomServerStatus("Checking User Status...");
    // The result and the sweepstakes flag are set before the ScratchScreen is constructed, so they
    // are already in place for it.
    globals()->setCataboomPrizeWin(won);
    globals()->setCataboomScratcherScreen(true);
    dunmere::MiscAdapter::HideActivityInticator();
    platform::log(won ? "[Cataboom] HideActivityInticator CataboomInstantWinCallback"
                      : "[Cataboom] HideActivityInticator CataboomInstantLoseCallback");
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new ScratchScreen());
    ExitScreen();
}

void CataboomEntryPopupScreen::OnTouchCloseButton(platform::Object*) {
    const double now = static_cast<double>(std::time(nullptr));
    logSweepstakes("Enter_email_skip");
    centre()->postNotification("dailyBonusReady");
    globals()->setUserRegistrationForPrizeSDKForCurrentSession(true);
    dunmere::MiscAdapter::HideActivityInticator();
    platform::log("[Cataboom] HideActivityInticator OnTouchCloseButton");
    // The first close ever starts the 24-hour period and marks the daily card unplayed; later
    // closes go by the stored start time.
    if (!defaults()->getBool("firstLaunchForPrizeSDK")) {
        defaults()->setBool(true, "firstLaunchForPrizeSDK");
        defaults()->setBool(false, "freeDailyScratcherPlayed");
        defaults()->setDouble(now, "dailyBonusResetTime");
    } else {
        const long long elapsed = static_cast<long long>(now - defaults()->getDouble("dailyBonusResetTime"));
        // 86400 is a day in seconds. Closing 90000 s after the reset gives -3600, so the card is
        // freed and the period restarts; after 3600 s, 82800 remain and both values are left alone
        // unless the buy-screen flag forces the reset.
        const long long remaining = 86400 - elapsed;
        if (remaining <= 0 || globals()->getIsNeedToShowBuyScreenForDailyBonus()) {
            defaults()->setDouble(now, "dailyBonusResetTime");
            defaults()->setBool(false, "freeDailyScratcherPlayed");
        }
    }
    defaults()->setDouble(now, "cataboomGetUserShownTime");
    defaults()->synchronize();
    stopObserving();
    ExitScreen();
}

// Also runs when nothing was observed, as when Close is tapped before any Enter, so it must not
// assume a registration.
void CataboomEntryPopupScreen::stopObserving() {
    centre()->removeObserver(this, kWin);
    centre()->removeObserver(this, kLose);
}

bool CataboomEntryPopupScreen::isCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool CataboomEntryPopupScreen::isNumber(char c) { return c >= '0' && c <= '9'; }

bool CataboomEntryPopupScreen::ValidateEmailID(const char* text) {
    if (!text) return false;
    const std::size_t length = std::strlen(text);
    if (length > kMaxEmailBytes) return false;
    for (std::size_t i = 0; i < length; ++i) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
        // refused as control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return false;
    }
    // An empty text is refused here too, since its first byte is the terminator and not a letter.
    if (!isCharacter(text[0])) return false;
    const char* at = std::strrchr(text, '@');
    const char* dot = std::strrchr(text, '.');
    if (!at || !dot || at > dot) return false;
    return dot[1] != '\0';
}

void CataboomEntryPopupScreen::SetCataboomServerStatusMsg(const char* text) {
    globals()->setCataboomServerStatus(text ? text : "");
}

// The retain is separate from the reference the member got from new, which the destructor
// releases.
void CataboomEntryPopupScreen::show(dunmere::DNMBasicObject* object) {
    platform::safeRetain(object);
    addDisplayChild(object);
}

} // namespace vqr

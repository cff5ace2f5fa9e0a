/*
 * Shows a dimmed overlay with a status line and counts its own frames to know when to give up.
 * Each Update first moves the dots on and then checks the frame count; at the limit it reports to
 * the user-data manager and leaves unless that call has already made it exit. Setters only change
 * the status, which the next text change picks up. The dimmer and the label are drawn directly,
 * not through a display list.
 */
#include "store/WaitingScreen.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/ScreenFader.h"
#include "data/OstreUserDataManager.h"
#include "store/BuySuccessPopUpScreen.h"

#include "platform/Director.h"
#include "platform/Settings.h"

#include <atomic>
#include <cmath>

namespace vqr {

namespace {
std::atomic<int> created{0};

// The setting's seconds as frames of the director's interval (1/60 s unless set).
long timeoutFrames() {
    const double seconds = double(platform::Settings::getSeconds("storeWaitTimeout", 120));
    double interval = platform::Director::shared().getAnimationInterval();
    // Written as a negated test so that zero, a negative value and NaN all fall back to 1/60 s,
    // and the division below always has a positive divisor.
    if (!(interval > 0)) interval = 1.0 / 60;
    // 120 s at 1/60 s a frame gives 7200 frames; rounding keeps a tiny error in the quotient from
    // losing one.
    return std::lround(seconds / interval);
}
} // namespace

WaitingScreen::WaitingScreen()
    : fader(new dunmere::ScreenFader()),
      statusLabel(new dunmere::DNMTTFLabel("Aachen BT", 20, platform::TextAlignment::Left)),
      timeoutFrames_(timeoutFrames()) {
    ++created;
    fader->setAlpha(0.7f);
    statusLabel->SetDimensions(platform::Size(140, 20));
    statusLabel->SetCenter(platform::Point(240, 160));
    statusLabel->setText(dunmere::DNMString::toUpper(textOf(StatusLoading)));
    BuySuccessPopUpScreen::PrepareArt();  // a purchase's wait ends with the coins-received pop-up
}

WaitingScreen::~WaitingScreen() {
    fader->release();
    statusLabel->release();
}

const char* WaitingScreen::textOf(Status status) {
    switch (status) {
    case StatusLoading: return "loading";
    case StatusPurchasing: return "purchasing";
    case StatusNoNetwork: return "";
    case StatusExiting: return "exiting";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

void WaitingScreen::Update(double) {
    TextUpdate(textOf(status_));
    // Equality makes the time-out fire on one frame only, even if Update still runs while the
    // screen exits. The count is 1 at the first test, so a limit of 0 never matches.
    if (++framesShown_ != timeoutFrames_) return;
    // Without this reference the screen could be destroyed inside the call, and isScreenExiting
    // would then run on a dead object.
    retain();  // the manager may let go of its reference
    ostrelune::OstreUserDataManager::getInstance()->waitingScreenTimedOut(this);
    if (!isScreenExiting()) ExitScreen();
    release();
}

void WaitingScreen::TextUpdate(const std::string& text) {
    // The counter runs down from 60 and is tested before it drops: calls 16, 31 and 46 see 45, 30
    // and 15 and show one, two and three dots. Call 60 brings it to 0, which restores the bare
    // text and starts again. Between those calls the label is left alone, so a new status can take
    // some frames to appear.
    const char* dots = counter == 45 ? "." : counter == 30 ? ".." : counter == 15 ? "..." : nullptr;
    if (dots) statusLabel->setText(dunmere::DNMString::toUpper(text + dots));
    if (--counter == 0) {
        counter = 60;
        statusLabel->setText(dunmere::DNMString::toUpper(text));
    }
}

void WaitingScreen::Draw() {
    fader->Draw();
    statusLabel->Draw();
}

bool WaitingScreen::HandleBackButton() { return true; }

int WaitingScreen::createdCount() { return created.load(); }

} // namespace vqr

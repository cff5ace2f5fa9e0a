#pragma once

#include "screens/VQRGameScreen.h"

#include <string>

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

// The store's waiting overlay: the screens below dimmed and one upper-case
// line of status text whose dots run through none, one, two and three, 15
// frames each. Its opener takes it away: back and touches do nothing, and
// they reach no screen below. It ends itself after the "storeWaitTimeout"
// setting's seconds (120 by default) of frames, each frame a tick of the
// director's interval; frames stop in the background, so only time in the
// foreground counts. At that moment it tells the user-data manager and
// exits. Each one made is counted. GL thread.
class WaitingScreen : public VQRGameScreen {
public:
    enum Status { StatusLoading, StatusPurchasing, StatusNoNetwork, StatusExiting };

    WaitingScreen();
    ~WaitingScreen() override;

    // One step of the dots for the current status's text; the time-out at its frame.
    void Update(double dt) override;
    // The dimmer, then the status line; nothing else.
    void Draw() override;
    // Does nothing; handled.
    bool HandleBackButton() override;

    // The status from now on; the text follows at its next phase.
    void SetStatusPurchasing() { status_ = StatusPurchasing; }
    void SetStatusNoNetwork() { status_ = StatusNoNetwork; }
    Status getwaitingScreenStatus() const { return status_; }
    void setwaitingScreenStatus(Status status) { status_ = status; }
    bool isPurchasing() const { return status_ == StatusPurchasing; }

    // Advances the dots by one frame for that text.
    void TextUpdate(const std::string& text);
    dunmere::DNMTTFLabel* getStatusLabel() const { return statusLabel; }

    // The text of a status ("loading", "purchasing", "", "exiting").
    static const char* textOf(Status status);
    // Waiting screens made since the process started.
    static int createdCount();
    // The frames after which it ends itself.
    long getTimeoutFrames() const { return timeoutFrames_; }
    long getFramesShown() const { return framesShown_; }

private:
    int counter = 60;
    dunmere::ScreenFader* fader;
    dunmere::DNMTTFLabel* statusLabel;
    Status status_ = StatusLoading;
    long framesShown_ = 0;
    long timeoutFrames_;
};

} // namespace vqr

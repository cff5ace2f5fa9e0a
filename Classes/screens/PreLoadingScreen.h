#pragma once

#include "DNMEngine/display/DNMGameScreen.h"

namespace vqr {

// The start-up screen, whose queued steps call the server. So far only the
// two reports its steps' reply handlers give it, counted for the process so
// that the game's own checks (and tests) see which outcomes arrived; it
// shows nothing and runs no steps yet. getInstance is the screen made last
// (one is made and kept when none lives). GL thread.
class PreLoadingScreen : public dunmere::DNMGameScreen {
public:
    PreLoadingScreen();
    ~PreLoadingScreen() override;
    static PreLoadingScreen* getInstance();

    // A step succeeded: the next one may run.
    void Completed();
    // A step failed: it runs again once the no-network pop-up closes.
    void Failed();

    // Reports since the process started (or the last reset).
    static int completedCount();
    // The same count, read through the screen.
    int getCompletedSteps() const { return completedCount(); }
    static int failedCount();
    static void resetCounts();
    // Start-up screens made so far.
    static int createdCount();
};

} // namespace vqr

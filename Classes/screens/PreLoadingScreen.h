#pragma once

#include "platform/Object.h"

namespace vqr {

// The start-up loading screen. So far only the step bookkeeping that the
// services report to: the number of steps they completed. GL thread.
class PreLoadingScreen : public platform::Object {
public:
    static PreLoadingScreen* getInstance();

    // The current step is done; the next one runs.
    void Completed();
    int getCompletedSteps() const { return completedSteps_; }

private:
    PreLoadingScreen() = default;
    int completedSteps_ = 0;
};

} // namespace vqr

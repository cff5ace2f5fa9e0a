#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

#include <string>

namespace vqr {

// One start-up step: an operation without arguments on a long-lived target
// (not retained: the game data, the user-data manager, the store or the
// Facebook adapter, all singletons), and the status text shown once the
// step has completed. GL thread.
class PreLoadingDataHolder : public platform::Object {
public:
    PreLoadingDataHolder(platform::Object* target, platform::SelectorVoid selector, const std::string& statusText);

    // Calls the operation on the target.
    void StartProcess();
    // Hands the status text to the start-up screen.
    void ProcessCompleted();

    const std::string& getStatusText() const { return statusText_; }

private:
    platform::Object* target_;
    platform::SelectorVoid selector_;
    std::string statusText_;
};

} // namespace vqr

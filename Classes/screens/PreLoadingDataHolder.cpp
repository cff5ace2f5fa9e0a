/*
 * Stores a target with a member function and a status text, calls the one to begin a step and
 * shows the other at its end.
 */
#include "screens/PreLoadingDataHolder.h"

#include "screens/PreLoadingScreen.h"

namespace vqr {

PreLoadingDataHolder::PreLoadingDataHolder(platform::Object* target, platform::SelectorVoid selector,
                                           const std::string& statusText)
    : target_(target), selector_(selector), statusText_(statusText) {}

void PreLoadingDataHolder::StartProcess() {
    // With a null target or selector nothing is called, so no work begins.
    if (target_ && selector_) (target_->*selector_)();
}

void PreLoadingDataHolder::ProcessCompleted() { PreLoadingScreen::setPreLoaderStatusMsg(statusText_); }

} // namespace vqr

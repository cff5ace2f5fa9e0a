/*
 * Follows one press through down, move and up with touchBegan_, and fires the button when the
 * press ends inside. ProcessTouch can also be called directly, and then neither the enabled flag
 * nor the press state is checked.
 */
#include "screens/VQRInteractionObject.h"

#include "platform/AudioEngine.h"

#include <cstdio>

namespace vqr {

VQRInteractionObject::VQRInteractionObject(platform::Object* target, platform::SelectorObject selector)
    : target_(target), selector_(selector) {}

void VQRInteractionObject::showFrame(int frame) {
    if (frameChangeMode_ == 1) SetFrame(frame);
}

bool VQRInteractionObject::HandleTouchAtX(int x, int y) {
    if (!isEnabled_) return false;
    if (ContainsPoint(x, y)) {
        touchBegan_ = true;
        showFrame(1);
        return true;
    }
    touchBegan_ = false;
    return false;
}

void VQRInteractionObject::HandleTouchMoveAtX(int x, int y) {
    if (!isEnabled_ || !touchBegan_) return;
    if (!ContainsPoint(x, y)) {
        // Leaving the button drops the press for good: coming back inside does not arm it again,
        // as only a down sets touchBegan_.
        touchBegan_ = false;
        showFrame(0);
    }
}

bool VQRInteractionObject::HandleTouchEndAtX(int x, int y) {
    if (!isEnabled_ || !touchBegan_) return false;
    const bool inside = ContainsPoint(x, y);
    // The selector runs in here and the button's fields are written afterwards, so the caller must
    // keep the button alive throughout.
    if (inside) ProcessTouch();
    touchBegan_ = false;
    showFrame(0);
    return inside;
}

void VQRInteractionObject::ProcessTouch() {
    const std::string sound = getSoundEffect();
    std::printf("SoundFile : %s\n", sound.c_str());
    std::fflush(stdout);
    platform::AudioEngine::shared().playEffect(sound, false);
    processingTouch_ = true;
    if (target_ && selector_) (target_->*selector_)(nullptr);
    processingTouch_ = false;
}

void VQRInteractionObject::setEnable(bool enabled) {
    isEnabled_ = enabled;
    SetAlpha(enabled ? 1.0f : 0.5f);
}

} // namespace vqr

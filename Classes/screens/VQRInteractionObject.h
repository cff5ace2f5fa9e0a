#pragma once

#include "screens/VQRBasicObject.h"

#include <string>

namespace vqr {

// The game's button: fires for a gesture that went down inside it, never
// left it and came up inside it, with the button enabled at down and at up.
// While held it shows frame 1 (with frame-change mode 1). Firing plays its
// sound ("button.mp3" unless set) and calls the target's member function with
// a null argument; the target is not retained. GL thread only.
class VQRInteractionObject : public VQRBasicObject {
public:
    VQRInteractionObject(platform::Object* target, platform::SelectorObject selector);

    virtual bool getIsEnabled() const { return isEnabled_; }
    // The flag only; setEnable also greys the button.
    virtual void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
    virtual std::string getSoundEffect() const { return soundEffect_; }
    virtual void setSoundEffect(const std::string& file) { soundEffect_ = file; }
    // True only while the selector runs.
    virtual bool getProcessingTouch() const { return processingTouch_; }

    // Touches in world coordinates; down and up say whether the button took it.
    bool HandleTouchAtX(int x, int y);
    void HandleTouchMoveAtX(int x, int y);
    bool HandleTouchEndAtX(int x, int y);
    // Fires the button: the debug line, the sound, the selector.
    void ProcessTouch();

    // Enables at alpha 1 or disables at alpha 0.5.
    void setEnable(bool enabled);
    void setFrameChangeMode(int mode) { frameChangeMode_ = mode; }
    bool isTouchBegan() const { return touchBegan_; }

private:
    void showFrame(int frame);

    bool touchBegan_ = false;
    int frameChangeMode_ = 1;
    platform::Object* target_;
    platform::SelectorObject selector_;
    bool isEnabled_ = true;
    std::string soundEffect_ = "button.mp3";
    bool processingTouch_ = false;
};

} // namespace vqr

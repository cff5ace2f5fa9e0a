#pragma once

#include "screens/VQRBasicObject.h"

#include <cstdint>
#include <string>

namespace platform {
class Array;
}

namespace vqr {

// The touch phase that completes a tutorial step.
enum HandleTouchType : std::int32_t { TouchDown = 0, TouchMove = 1, TouchUp = 2 };

// One step of a tutorial: the objects of the parent screen it is about
// (display objects drawn again above the dimmer, in insertion order; the step holds a
// reference to each), its instruction text and pointing arrow (owned), and
// the parent's object whose area lets touches through (not retained). The
// step's own sprite is never drawn. GL thread only.
class TutorialObject : public VQRBasicObject {
public:
    TutorialObject();
    ~TutorialObject() override;

    // The redraw objects, then the text, then the arrow.
    void Draw() override;

    virtual std::string getTutorialId() const { return tutorialId_; }
    virtual void setTutorialId(const std::string& id) { tutorialId_ = id; }
    virtual HandleTouchType getHandleTouchType() const { return handleTouchType_; }
    virtual void setHandleTouchType(HandleTouchType type) { handleTouchType_ = type; }

    void addRedrawObject(dunmere::DNMBasicObject* object);
    void setTouchObject(dunmere::DNMBasicObject* object) { touchObject_ = object; }
    // Whether the touch object contains the point; false without one.
    bool isNeedToCallHandleTouchOfParentScreen(int x, int y) const;

    dunmere::DNMBasicObject* getTouchObject() const { return touchObject_; }
    platform::Array* getRedrawObjects() const { return redrawObjects_; }
    VQRBasicObject* getArrow() const { return arrow_; }
    VQRBasicObject* getText() const { return text_; }

private:
    std::string tutorialId_;
    HandleTouchType handleTouchType_ = TouchUp;
    dunmere::DNMBasicObject* touchObject_ = nullptr;
    platform::Array* redrawObjects_;
    VQRBasicObject* arrow_;
    VQRBasicObject* text_;
};

} // namespace vqr

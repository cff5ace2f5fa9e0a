#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

namespace dunmere {

class DNMBasicObject;

// One move tween: each update moves the object's centre by 1 / steps of the
// distance that remains to the target, so it starts fast and slows down as it
// arrives. GL thread only.
class DNMTween : public platform::Object {
public:
    // The object and the callback target are not retained. Either selector may
    // be null; both are called on the target with the object. Fewer than one
    // step counts as one.
    DNMTween(DNMBasicObject* object, float targetX, float targetY, int steps, platform::Object* target,
             platform::SelectorObject onFinish, platform::SelectorObject onStep, bool unused);

    // One update; returns whether the object has arrived.
    bool Run();
    // Calls the finish callback, when there is one and a target.
    void FinishAndCleanUp();

    DNMBasicObject* getObject() const { return object_; }
    platform::Object* getTarget() const { return target_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

private:
    DNMBasicObject* object_;
    float targetX_, targetY_;
    float currentX_, currentY_;
    int steps_;
    platform::SelectorObject onFinish_;
    platform::SelectorObject onStep_;
    platform::Object* target_;
    bool paused_ = false;
};

} // namespace dunmere

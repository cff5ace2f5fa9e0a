#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

namespace dunmere {

class DNMBasicObject;

// The running move tweens, one process-wide list of at most 200, advanced
// once per frame from the frame loop. One object has at most one move tween.
// GL thread only.
class DNMTweener : public platform::Object {
public:
    // Starts a move tween of the object's centre toward (x, y) (see DNMTween).
    // Refused, with a message on standard error, for an object that is moving
    // already, and when the list is full.
    static void AddTween(DNMBasicObject* object, float x, float y, int steps, platform::Object* target,
                         platform::SelectorObject onFinish, platform::SelectorObject onStep, bool unused);
    static bool IsTweenActiveForObject(const DNMBasicObject* object);
    // Ends the object's tween without callbacks; false when it has none.
    static bool RemoveTweenOfObject(const DNMBasicObject* object);
    // Runs every tween once; an arrived tween leaves the list, then its finish
    // callback runs. Tweens added meanwhile run in the same pass.
    static void UpdateTweens();
    // Ends every tween without callbacks.
    static void RemoveAllTweens();
    static bool IsTweenerActive();
    // Pauses (or resumes) the tweens whose callback target is the screen.
    static void PauseTweensInAScreen(const void* screen);
    static void UnpauseTweensInAScreen(const void* screen);
};

} // namespace dunmere

#pragma once

#include <cstdint>

namespace dunmere {

// A play mode of a display object's frame animation: how it runs and what
// happens at the end (or the start) of its frames. A plain value, copied
// whole; the game's sprite base applies it and counts the passes.
struct _Action {
    std::int32_t mode = 0;           // one of DNMAction's modes, 0 to 13
    std::int32_t loopsDone = 0;      // passes completed; the player counts them
    std::int32_t forwardCount = 0;   // passes to play, counted forward modes
    std::int32_t backwardCount = 0;  // passes to play, counted backward modes
    bool reverse = false;            // starts at the last frame instead of the first
    bool stopped = false;            // the animated flag is cleared when applied
};

// Builders of the play modes. "Last frame" is the frame count minus the
// animation speed, "first frame" the object's first frame.
class DNMAction {
public:
    enum Mode : std::int32_t {
        kNotAnimating = 0,               // stands on its current frame
        kOnce = 1,                       // forward once, then 0 and the callback
        kReverseOnce = 2,                // backward once, then 0, stop, callback
        kForwardAndReverse = 3,          // forward, then on as kReverseOnce
        kReverseAndForward = 4,          // backward, then on as kOnce
        kLoopForward = 5,                // forward for ever
        kLoopReverse = 6,                // backward for ever
        kLoopForwardAndBack = 7,         // forward, then on as kLoopBackAndForth
        kLoopBackAndForth = 8,           // backward, then on as kLoopForwardAndBack
        kLoopForwardWithCount = 9,       // as kLoopForward, n restarts
        kLoopReverseWithCount = 10,      // as kLoopReverse, n restarts
        kLastFrame = 11,                 // shows the last frame; becomes 0 when applied
        kLoopForwardAndBackWithCount = 12,  // turns into 13, n turns
        kLoopBackAndForthWithCount = 13,    // turns into 12, n turns
    };

    // Every field 0 or false.
    static _Action Reset();

    static _Action SetNotAnimating();
    static _Action SetAnimationOnce();
    static _Action SetAnimationReverseOnce();
    static _Action SetAnimationForwardAndReverse();
    static _Action SetAnimationReverseAndForward();
    static _Action SetAnimationLoopForward();
    static _Action SetAnimationLoopReverse();
    static _Action SetAnimationLoopForwardAndBack();
    static _Action SetAnimationLoopBackAndForth();
    static _Action SetAnimationLoopForwardWithCount(std::int32_t count);
    static _Action SetAnimationLoopReverseWithCount(std::int32_t count);
    static _Action SetLastFrame();
    static _Action SetAnimationLoopForwardAndBackWithCount(std::int32_t count);
    static _Action SetAnimationLoopBackAndForthWithCount(std::int32_t count);
};

} // namespace dunmere

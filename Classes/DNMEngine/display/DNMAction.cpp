/*
 * Builds the play mode values, each a fresh _Action that shares no state with another. The named
 * builders pass their mode, starting direction and pass counts to one helper, which fills in a
 * zeroed value.
 */
#include "DNMEngine/display/DNMAction.h"

namespace dunmere {

namespace {

// Starting from Reset keeps loopsDone at 0, so a new action does not inherit passes already
// counted.
_Action make(std::int32_t mode, bool reverse, bool stopped = false, std::int32_t forward = 0,
             std::int32_t backward = 0) {
    _Action a = DNMAction::Reset();
    a.mode = mode;
    a.reverse = reverse;
    a.stopped = stopped;
    a.forwardCount = forward;
    a.backwardCount = backward;
    return a;
}

} // namespace

_Action DNMAction::Reset() { return _Action{}; }

_Action DNMAction::SetNotAnimating() { return make(kNotAnimating, false, true); }
_Action DNMAction::SetAnimationOnce() { return make(kOnce, false); }
_Action DNMAction::SetAnimationReverseOnce() { return make(kReverseOnce, true); }
_Action DNMAction::SetAnimationForwardAndReverse() { return make(kForwardAndReverse, false); }
_Action DNMAction::SetAnimationReverseAndForward() { return make(kReverseAndForward, true); }
_Action DNMAction::SetAnimationLoopForward() { return make(kLoopForward, false); }
_Action DNMAction::SetAnimationLoopReverse() { return make(kLoopReverse, true); }
_Action DNMAction::SetAnimationLoopForwardAndBack() { return make(kLoopForwardAndBack, false); }
_Action DNMAction::SetAnimationLoopBackAndForth() { return make(kLoopBackAndForth, true); }

_Action DNMAction::SetAnimationLoopForwardWithCount(std::int32_t count) {
    // The count goes to the direction that is played; the other stays 0.
    return make(kLoopForwardWithCount, false, false, count, 0);
}

_Action DNMAction::SetAnimationLoopReverseWithCount(std::int32_t count) {
    return make(kLoopReverseWithCount, true, false, 0, count);
}

// Like SetNotAnimating, this sets stopped, so applying it clears the animated flag.
_Action DNMAction::SetLastFrame() { return make(kLastFrame, false, true); }

_Action DNMAction::SetAnimationLoopForwardAndBackWithCount(std::int32_t count) {
    return make(kLoopForwardAndBackWithCount, false, false, count, count);
}

_Action DNMAction::SetAnimationLoopBackAndForthWithCount(std::int32_t count) {
    // Turning modes need both counts: a count of 3 gives mode 13, reverse set, and 3 in each
    // direction.
    return make(kLoopBackAndForthWithCount, true, false, count, count);
}

} // namespace dunmere

#include "DNMEngine/display/DNMMotionTween.h"

#include <algorithm>

namespace dunmere {

int DNMMotionTween::getFrameCount() const { return std::clamp<int>(duration, 0, kMaxFrames); }

} // namespace dunmere

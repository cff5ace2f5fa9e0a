#pragma once

namespace dunmere {

// The list of running move tweens. Nothing adds one yet, so a frame's pass
// has nothing to advance.
class DNMTweener {
public:
    static void UpdateTweens() {}
};

} // namespace dunmere

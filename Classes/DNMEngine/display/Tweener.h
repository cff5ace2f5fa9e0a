#pragma once

namespace dunmere {

// The process-wide list of running value tweens. Nothing adds one yet, so a
// frame's pass has nothing to advance.
class Tweener {
public:
    static void UpdateTweens() {}
};

} // namespace dunmere

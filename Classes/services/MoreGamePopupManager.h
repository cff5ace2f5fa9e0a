#pragma once

namespace dunmere {

// The more-games screen's door. So far there is no more-games screen: the
// request is logged. Static only; GL thread.
class MoreGamePopupManager {
public:
    static void ShowMoreGames();
};

} // namespace dunmere

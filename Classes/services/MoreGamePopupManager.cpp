#include "services/MoreGamePopupManager.h"

#include "platform/Log.h"

namespace dunmere {

void MoreGamePopupManager::ShowMoreGames() { platform::logTag("MoreGames", "the more-games screen is not built yet"); }

} // namespace dunmere

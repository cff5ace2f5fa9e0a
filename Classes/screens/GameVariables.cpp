/*
 * Makes the shared instance on the heap at first use; each object setter goes through
 * assignRetained, so a stored category or array is held until another replaces it.
 */
#include "screens/GameVariables.h"

#include "data/GameCategoryVO.h"

namespace vqr {

GameVariables* GameVariables::getInstance() {
    static GameVariables* instance = new GameVariables();
    return instance;
}

GameVariables::~GameVariables() {
    platform::safeRelease(selectedTournament_);
    platform::safeRelease(selectedBoosts_);
}

void GameVariables::setSelectedTournament(ostrelune::GameCategoryVO* category) {
    platform::assignRetained(selectedTournament_, category);
}

void GameVariables::setSelectedBoosts(platform::Array* boosts) { platform::assignRetained(selectedBoosts_, boosts); }

} // namespace vqr

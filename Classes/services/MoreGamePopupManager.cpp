/*
 * Makes the more-games pop-up, records it as the open one and hands it to the screen manager.
 */
#include "services/MoreGamePopupManager.h"

#include "services/MoreGamePopup.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"

namespace dunmere {

MoreGamePopupManager* MoreGamePopupManager::getInstance() {
    static MoreGamePopupManager* instance = new MoreGamePopupManager();
    return instance;
}

void MoreGamePopupManager::ShowMoreGames() {
    MoreGamePopupManager* manager = getInstance();
    if (manager->getMoreGamePopup() || manager->getLoadCompleted()) return;
    auto* popup = new MoreGamePopup();
    // Recorded before the push, so a call arriving while AddScreen runs already finds it and
    // returns.
    manager->setMoreGamePopup(popup);
    EngineUtils::GetInstance()->getScreenManager()->AddScreen(popup);
}

} // namespace dunmere

// Opens the poker table at Jacks or Better for a player of 100,000 coins,
// with no achievement record stored (so no achievement screen covers the
// table), in place of the menu that leads there in the game. With
// VQ_TABLE_TUTORIAL set, the player is new and has asked for the tutorial.
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/GameCategoryVO.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Log.h"
#include "screens/GamePlayScreen.h"
#include "screens/GameVariables.h"

#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    auto* category = new ostrelune::GameCategoryVO();  // autoreleased
    category->fromObj(dunmere::DNMString::createWithString("{\"id\":\"jacksorbetter\",\"roomPrefix\":\"job\"}"));
    vqr::GameVariables::getInstance()->setSelectedTournament(category);
    dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
    const bool tutorial = std::getenv("VQ_TABLE_TUTORIAL") != nullptr;
    defaults->setBool(tutorial, "isTutorialStarted");
    defaults->setBool(!tutorial, "isTutorialCompleted");
    defaults->setString("", "achievementDictionary");
    ostrelune::OstreUserDataManager::getInstance()->getUserObject()->setCoins(100000);
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    screens->RemoveAllScreens();
    screens->AddScreen(new vqr::GamePlayScreen());
    platform::logTag("TEST", "table open with %d coins",
                     ostrelune::OstreUserDataManager::getInstance()->getUserObject()->getTotalCoins());
}

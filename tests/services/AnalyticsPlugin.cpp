// A game run's analytics for the host runner (loaded with --plugin): the
// tracker address and app id as the configuration gives them, a player with
// coins and experience, two in-house events (one with the form's own
// characters), then a pacer of the frames so the run spans the 5 s
// upload period.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Log.h"
#include "screens/GlobalsUtils.h"
#include "services/OstreAnalyticsManager.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Paces every frame, whatever screens the game shows: its notification is
// delivered once a frame and posts itself again for the next.
class Pacer : public platform::Object {
public:
    void tick(platform::Object*) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kPace);
    }
    static constexpr const char* kPace = "AnalyticsPlugin::Pace";
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    // The test's events alone: the game's own start-up (which would take the
    // tracker's address from the server's configuration) leaves the stack.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
    const char* url = std::getenv("VQ_TRACKER_URL");
    vqr::GlobalsUtils::getInstance()->setInHouseLiveURL(url ? url : "");
    vqr::GlobalsUtils::getInstance()->setInHouseAppID("vq-runner");
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    user->setUniqueGameID("game-00071234");
    user->setTotalCoins(2500);
    user->setXp(12);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Hourly_bonus", "1500");
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("gameplay_jacks_or_better", "won",
                                                 "a&b+c%d=e \"q\" \\ \n \xF0\x9F\x82\xA1", "7");
    platform::logTag("TEST", "tracked");
    auto* pacer = new Pacer();  // kept for the run
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(pacer, VQ_SEL_OBJECT(Pacer::tick),
                                                                            Pacer::kPace, nullptr);
    pacer->tick(nullptr);
}

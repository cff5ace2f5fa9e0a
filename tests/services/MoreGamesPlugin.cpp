// A probe for the host runner (loaded with --plugin) under the game's own
// start-up: whenever a more-games pop-up comes on the screen stack it asks
// for another one (which must open none) and reports the pop-ups it finds,
// then reports each place the carousel comes to rest and when the pop-up
// has gone, as "TEST:" lines.
#include "services/MoreGamePopup.h"
#include "services/MoreGamePopupManager.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/Log.h"

#include <cmath>

namespace {

const char* const kTick = "MoreGamesProbe::tick";

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

int popupsOnStack() {
    int n = 0;
    for (int i = 0; i < screens()->getScreenCount(); ++i)
        n += dynamic_cast<dunmere::MoreGamePopup*>(screens()->getScreenAt(i)) != nullptr;
    return n;
}

class Probe : public platform::Object {
public:
    void tick(platform::Object*) {
        auto* popup = dynamic_cast<dunmere::MoreGamePopup*>(screens()->getTopScreen());
        if (popup && popup != open_) {
            open_ = popup;
            rest_ = -1;
            platform::logTag("TEST", "opened with %d tiles", static_cast<int>(popup->getTiles()->count()));
            dunmere::MoreGamePopupManager::ShowMoreGames();
            platform::logTag("TEST", "again: %d pop-ups", popupsOnStack());
        }
        if (open_ && popupsOnStack() == 0) {
            open_ = nullptr;
            platform::logTag("TEST", "closed");
        }
        if (popup && popup == open_ && !popup->isDragging()) {
            const float x = popup->getCurrentPosition().x;
            const bool resting = std::fabs(x - popup->getTargetPosition().x) < 0.05f;
            if (resting && popup->getFirstVisibleIndex() != rest_) {
                rest_ = popup->getFirstVisibleIndex();
                platform::logTag("TEST", "rest at %d, x %.0f", rest_, static_cast<double>(x));
            }
        }
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

private:
    dunmere::MoreGamePopup* open_ = nullptr;  // not retained: compared only
    int rest_ = -1;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    auto* probe = new Probe();  // lives for the run
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(probe, VQ_SEL_OBJECT(Probe::tick), kTick,
                                                                          nullptr);
    probe->tick(nullptr);
}

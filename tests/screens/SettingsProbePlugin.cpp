// A probe for the host runner (loaded with --plugin): it logs the audio
// engine's volumes and the camera whenever they change, as "TEST:" lines,
// and with VQ_PROBE_POPUP set to "inbox" or "forceupdate" pushes that
// pop-up over the main menu once the menu is the top screen.
#include "screens/ForceUpdatePopUpScreen.h"
#include "screens/InboxMessageScreen.h"
#include "screens/MenuScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/AudioEngine.h"
#include "platform/Log.h"

#include <cstdlib>
#include <string>

namespace {

const char* const kTick = "SettingsProbe::tick";

class Probe : public platform::Object {
public:
    void tick(platform::Object*) {
        platform::AudioEngine& audio = platform::AudioEngine::shared();
        const float music = audio.getBackgroundMusicVolume(), effects = audio.getEffectsVolume();
        if (music != music_ || effects != effects_)
            platform::logTag("TEST", "volumes %.2f %.2f", static_cast<double>(music), static_cast<double>(effects));
        music_ = music;
        effects_ = effects;
        dunmere::EngineUtils* engine = dunmere::EngineUtils::GetInstance();
        if (engine->getCameraY() != cameraY_) platform::logTag("TEST", "camera y %.3f", static_cast<double>(engine->getCameraY()));
        cameraY_ = engine->getCameraY();
        if (!pushed_ && menuShown()) {
            pushed_ = true;
            const char* popUp = std::getenv("VQ_PROBE_POPUP");
            const std::string which = popUp ? popUp : "";
            if (which == "inbox") engine->getScreenManager()->AddScreen(new vqr::InboxMessageScreen());
            if (which == "forceupdate") engine->getScreenManager()->AddScreen(new vqr::ForceUpdatePopUpScreen());
            if (!which.empty()) platform::logTag("TEST", "%s pushed", which.c_str());
        }
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

private:
    static bool menuShown() {
        dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
        return dynamic_cast<vqr::MenuScreen*>(screens->getTopScreen()) != nullptr;
    }
    float music_ = -1, effects_ = -1, cameraY_ = 0;
    bool pushed_ = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    auto* probe = new Probe();  // lives for the run
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(probe, VQ_SEL_OBJECT(Probe::tick), kTick,
                                                                          nullptr);
    probe->tick(nullptr);
}

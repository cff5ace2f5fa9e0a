// Loaded into the host runner by bench_start_up: counts the frames from the
// first one to the main menu's first drawn frame, and among them the frames
// in which a start-up step waited for its reply; prints them as one line.
#include "screens/MenuScreen.h"
#include "screens/PreLoadingScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"

#include <cstdio>

namespace {

const char* const kTick = "StartUpTiming::tick";

class Timing : public platform::Object {
public:
    void tick(platform::Object*) {
        ++frames_;
        if (vqr::PreLoadingScreen* s = vqr::PreLoadingScreen::getRunningInstance()) {
            if (s->isStepRunning()) ++waiting_;
        }
        dunmere::DNMScreenManager* m = dunmere::EngineUtils::GetInstance()->getScreenManager();
        for (int i = 0; i < m->getScreenCount(); ++i) {
            auto* menu = dynamic_cast<vqr::MenuScreen*>(m->getScreenAt(i));
            if (menu && menu->isRevealed()) {
                std::printf("BENCH: menu at frame %d, %d frames waiting on replies\n", frames_, waiting_);
                std::fflush(stdout);
                return;  // no more ticks
            }
        }
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

private:
    int frames_ = 1;  // the plugin starts after the first frame
    int waiting_ = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    auto* timing = new Timing();  // lives for the run
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    center->addObserver(timing, VQ_SEL_OBJECT(Timing::tick), kTick, nullptr);
    center->postNotification(kTick);
}

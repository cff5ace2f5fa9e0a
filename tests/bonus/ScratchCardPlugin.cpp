// A test table for the host runner (loaded with --plugin): a green table
// (the Double-or-Nothing background) under the daily scratch card, which
// opens at the table's first update with the bonus source seeded from
// VQ_SCRATCH_SEED and 5000 coins on the balance. The runner's script rubs it;
// the balance is logged at update VQ_SCRATCH_REPORT.
#include "bonus/RandomSource.h"
#include "bonus/ScratchScreen.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRGameScreen.h"

#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdlib>
#include <string>

namespace {

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

int env(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

class ScratchTable : public vqr::VQRGameScreen {
public:
    ScratchTable() : felt_(new vqr::VQRBasicObject()) {}
    ~ScratchTable() override { felt_->release(); }

    void LoadContent() override {
        VQRGameScreen::LoadContent();
        platform::String atlas("DoubleOrNothingMiniGame");
        LoadTPFiles(&atlas);
        platform::String frame("DoubleOrNothingGamePlayScreen/DON_GamePlay_BG");
        felt_->LoadFrameWithName(&frame);
        SetTextureTo(felt_);
        felt_->SetPosition(0, 0);
        felt_->retain();
        addDisplayChild(felt_);
        RevealScreen();
    }

    void Update(double dt) override {
        VQRGameScreen::Update(dt);
        ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
        ++updates_;
        if (updates_ == 1) {
            user->setCoins(5000);
            dunmere::DNMUserDefaults::standardUserDefaults()->setDouble(0, "dailyBonusResetTime");
            vqr::RandomSource::shared().seed(static_cast<std::uint64_t>(env("VQ_SCRATCH_SEED", 1)));
            screens()->AddScreen(new vqr::ScratchScreen());
            platform::logTag("TEST", "card opened");
        }
        if (updates_ == env("VQ_SCRATCH_REPORT", 1000))
            platform::logTag("TEST", "balance %d, %d screens", user->getTotalCoins(), screens()->getScreenCount());
    }

private:
    vqr::VQRBasicObject* felt_;
    int updates_ = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    // The test table alone: the game's own start-up leaves the stack.
    screens()->RemoveAllScreens();
    screens()->AddScreen(new ScratchTable());
}

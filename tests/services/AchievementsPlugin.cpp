// Test screens for the host runner (loaded with --plugin): a driver under
// the game's screens announces "a_21" as the table would, and once the
// announcement has closed opens the achievements list, with "a_1" earned.
#include "services/AchievementDisplayScreen.h"
#include "services/AchievementPopupScreen.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "screens/VQRGameScreen.h"

namespace {

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

class Driver : public vqr::VQRGameScreen {
public:
    ~Driver() override {
        if (announcement_) announcement_->release();
    }
    void Update(double dt) override {
        VQRGameScreen::Update(dt);
        ++updates_;
        if (updates_ == 1) {
            platform::Array* earned = platform::Array::create();
            earned->addObject(dunmere::DNMString::createWithString("a_21"));
            announcement_ = new vqr::AchievementDisplayScreen(earned);
            announcement_->retain();
            screens()->AddScreen(announcement_);
            platform::logTag("TEST", "announcement shown");
        } else if (announcement_ && announcement_->isScreenExiting()) {
            announcement_->release();
            announcement_ = nullptr;
            platform::logTag("TEST", "announcement closed");
            screens()->AddScreen(new vqr::AchievementPopupScreen());
            platform::logTag("TEST", "list shown");
        }
    }

private:
    int updates_ = 0;
    vqr::AchievementDisplayScreen* announcement_ = nullptr;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    // The test's screens alone: the game's own start-up leaves the stack.
    screens()->RemoveAllScreens();
    platform::Dictionary* earned = platform::Dictionary::create();
    earned->setObject(dunmere::DNMString::createWithString("1"), "a_1");
    dunmere::DNMUserDefaults::standardUserDefaults()->setObject(earned, "achievementDictionary");
    // The test's screens alone: the game's own start-up leaves the stack.
    screens()->RemoveAllScreens();
    screens()->AddScreen(new Driver());
}

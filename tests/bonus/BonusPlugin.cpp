// A test table for the host runner (loaded with --plugin): it loads the
// table's atlas, as the poker table beneath the bonus screens does, and
// plays the session named by VQ_BONUS_SESSION at fixed updates:
//   win   - stake 500 of 10000 coins, red bet at update 10 on a diamond,
//           cash-out at update 80;
//   lose  - the same bet on a club: the offer opens after the flip and is
//           closed at update 120;
//   entry - the sweepstakes entry pop-up, typed by the runner's script.
#include "bonus/RandomSource.h"
#include "bonus/CataboomEntryPopupScreen.h"
#include "bonus/DoubleOrNothingMiniGameScreen.h"
#include "bonus/DoubleOrNothingPlayAgainScreen.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRGameScreen.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTextFieldTTF.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

template <class T>
T* top() {
    return dynamic_cast<T*>(screens()->getTopScreen());
}

// Seeds the bonus source so that the next card drawn is that suit.
void nextCardIs(int suit) {
    for (std::uint32_t seed = 1;; ++seed) {
        vqr::RandomSource::shared().seed(seed);
        if (vqr::RandomSource::shared().uniformBelow(4) == suit) {
            vqr::RandomSource::shared().seed(seed);
            return;
        }
    }
}

class BonusTable : public vqr::VQRGameScreen {
public:
    void LoadContent() override {
        VQRGameScreen::LoadContent();
        platform::String atlas("GamePlayScreen");
        LoadTPFiles(&atlas);
        const char* s = std::getenv("VQ_BONUS_SESSION");
        session_ = s ? s : "win";
        RevealScreen();
    }

    void Update(double dt) override {
        VQRGameScreen::Update(dt);
        ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
        vqr::GlobalsUtils* g = vqr::GlobalsUtils::getInstance();
        switch (++updates_) {
        case 1:
            if (session_ == "entry") {
                screens()->AddScreen(new vqr::CataboomEntryPopupScreen());
                break;
            }
            user->setCoins(10000);
            g->setLastWonCoinsForDoubleOrNothing(500);
            g->setDoubleOrNothingWinCoins(0);
            g->setCurrentSelectedGameTypeForDON("DoN_JOB");
            screens()->AddScreen(new vqr::DoubleOrNothingMiniGameScreen());
            platform::logTag("TEST", "game opened");
            break;
        case 10:
            if (auto* game = top<vqr::DoubleOrNothingMiniGameScreen>()) {
                nextCardIs(session_ == "win" ? 1 : 0);
                game->OnTouchRedColorButton(nullptr);
                platform::logTag("TEST", "bet placed, pot %d", game->getPot());
            }
            break;
        case 80:
            if (auto* game = top<vqr::DoubleOrNothingMiniGameScreen>()) game->OnTouchCashOutButton(nullptr);
            break;
        case 120:
            if (auto* offer = top<vqr::DoubleOrNothingPlayAgainScreen>()) {
                platform::logTag("TEST", "offer for %s", offer->getProductId().c_str());
                offer->OnTouchCloseButton(nullptr);
            }
            break;
        case 130:
            platform::logTag("TEST", "balance %d", user->getTotalCoins());
            if (auto* entry = top<vqr::CataboomEntryPopupScreen>())
                platform::logTag("TEST", "typed %zu bytes", std::strlen(entry->getEmailField()->getString()));
            break;
        default:
            break;
        }
    }

private:
    std::string session_;
    int updates_ = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    // The test table alone: the game's own start-up leaves the stack.
    screens()->RemoveAllScreens();
    screens()->AddScreen(new BonusTable());
}

// A test table for the host runner (loaded with --plugin): it loads the
// table's atlas, as the poker table beneath the bonus screens does, and
// plays the session named by VQ_BONUS_SESSION at fixed updates:
//   win        - stake 500 of 10000 coins, red bet at update 10 on a diamond,
//                cash-out at update 80;
//   lose       - the same bet on a club: the offer opens after the flip and
//                is closed at update 120;
//   entry      - the sweepstakes entry pop-up, typed by the runner's script;
//                at update 130 it waits for the Java side's answer;
//   table-win  - the poker table with 100000 coins: four aces dealt at one
//                coin (12500), Double or Nothing opened from the table's
//                button at update 100, red bet on a diamond at 105, cash-out
//                at 160;
//   table-lose - the same bet on a club: the offer opens after the flip, and
//                its Close is tapped at update 170.
// Every touch goes through the screen manager to the top screen.
#include "bonus/CataboomEntryPopupScreen.h"
#include "bonus/DoubleOrNothingCardObject.h"
#include "bonus/DoubleOrNothingMiniGameScreen.h"
#include "bonus/DoubleOrNothingPlayAgainScreen.h"
#include "bonus/RandomSource.h"
#include "data/GameCategoryVO.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "poker/LocalGamePlayManager.h"
#include "screens/GamePlayScreen.h"
#include "screens/GameVariables.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRGameScreen.h"
#include "screens/VQRInteractionObject.h"
#include "screens/WinAnimation.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextFieldTTF.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Log.h"
#include "platform/String.h"

#include "TouchOnTop.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }
vqr::GlobalsUtils* globals() { return vqr::GlobalsUtils::getInstance(); }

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

void tap(dunmere::DNMBasicObject* o, const char* what) {
    if (!vqtest::touchOnTop(o)) platform::logTag("TEST", "no point of %s on the top screen", what);
}

// Card codes: suit * 13 + rank, rank 0 the Two to 12 the Ace.
constexpr int card(int rank, int suit) { return suit * 13 + rank; }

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
        ++updates_;
        if (session_.rfind("table-", 0) == 0) playAtTheTable();
        else playAlone();
    }

private:
    // The bonus screens straight over this table.
    void playAlone() {
        switch (updates_) {
        case 1:
            if (session_ == "entry") {
                screens()->AddScreen(new vqr::CataboomEntryPopupScreen());
                break;
            }
            user()->setCoins(10000);
            globals()->setLastWonCoinsForDoubleOrNothing(500);
            globals()->setDoubleOrNothingWinCoins(0);
            globals()->setCurrentSelectedGameTypeForDON("DoN_JOB");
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
            platform::logTag("TEST", "balance %d", user()->getTotalCoins());
            if (auto* entry = top<vqr::CataboomEntryPopupScreen>()) {
                platform::logTag("TEST", "typed %zu bytes", std::strlen(entry->getEmailField()->getString()));
                awaitRegistration();
            }
            break;
        default:
            break;
        }
    }

    // The Java side answers the log-in from a thread of its own: the run ends
    // only once it has stored the address and written the file.
    static void awaitRegistration() {
        dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
        for (int i = 0; i < 500 && defaults->getString("PrizeSDKUserEmailID") == "guest"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The store's lock waits for a write in progress.
        defaults->synchronize();
        platform::logTag("TEST", "registered: %s", defaults->getString("PrizeSDKUserEmailID") == "guest" ? "no" : "yes");
    }

    // The real poker table beneath, its hand fixed, Double or Nothing opened
    // from its own button.
    void playAtTheTable() {
        const bool win = session_ == "table-win";
        auto* table = table_;
        switch (updates_) {
        case 1: {
            auto* category = new ostrelune::GameCategoryVO();  // autoreleased
            category->fromObj(dunmere::DNMString::createWithString("{\"id\":\"jacksorbetter\",\"roomPrefix\":\"job\"}"));
            vqr::GameVariables::getInstance()->setSelectedTournament(category);
            dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
            defaults->setBool(false, "isTutorialStarted");
            defaults->setBool(true, "isTutorialCompleted");
            defaults->setString("", "achievementDictionary");
            user()->setCoins(100000);
            table_ = new vqr::GamePlayScreen();
            screens()->AddScreen(table_);
            break;
        }
        case 10:  // New Hand: nothing much dealt
            tap(table->getNewHandButton(), "New Hand");
            ostrelune::LocalGamePlayManager::getInstance()->doDealWithCards(card(0, 0), card(2, 1), card(4, 2),
                                                                            card(6, 3), card(11, 0));
            break;
        case 20:  // the draw: four aces
            tap(table->getNewHandButton(), "New Hand");
            ostrelune::LocalGamePlayManager::getInstance()->doDrawWithCards(card(12, 0), card(12, 1), card(12, 2),
                                                                            card(12, 3), card(8, 0));
            break;
        case 95:
            platform::logTag("TEST", "table paid: balance %d, stake %d, banner %s, Double or Nothing %s",
                             user()->getTotalCoins(), globals()->getLastWonCoinsForDoubleOrNothing(),
                             table->getWinAnimation()->getIsWinAnimationCompleted() ? "done" : "playing",
                             table->getDoubleOrNothingButton()->IsVisible() ? "offered" : "not offered");
            break;
        case 100:
            tap(table->getDoubleOrNothingButton(), "the Double-or-Nothing button");
            break;
        case 105:
            if (auto* game = top<vqr::DoubleOrNothingMiniGameScreen>()) {
                nextCardIs(win ? 1 : 0);
                tap(game->getButton(0), "red");
                platform::logTag("TEST", "bet placed, pot %d", game->getPot());
            } else {
                platform::logTag("TEST", "no Double-or-Nothing game on top");
            }
            break;
        case 160:
            if (auto* game = top<vqr::DoubleOrNothingMiniGameScreen>()) tap(game->getButton(6), "cash out");
            if (auto* offer = top<vqr::DoubleOrNothingPlayAgainScreen>())
                platform::logTag("TEST", "offer for %s at %s", offer->getProductId().c_str(),
                                 offer->getPriceLabel()->getText().c_str());
            break;
        case 170:
            if (auto* offer = top<vqr::DoubleOrNothingPlayAgainScreen>()) tap(offer->getCloseButton(), "Close");
            break;
        case 175:
            platform::logTag("TEST", "balance %d, shown %s, banner %s", user()->getTotalCoins(),
                             table->getBalanceLabel()->getText().c_str(),
                             table->getDoubleOrNothingWinAnimation()->getWinAmountLabel()->getText().c_str());
            break;
        default:
            break;
        }
    }

    std::string session_;
    int updates_ = 0;
    vqr::GamePlayScreen* table_ = nullptr;  // the screen manager owns it
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    // The test table alone: the game's own start-up leaves the stack.
    screens()->RemoveAllScreens();
    screens()->AddScreen(new BonusTable());
}

// A test screen for the host runner (loaded with --plugin) with the pieces of
// the poker table: the pay table with a lit row and a chosen column, a card
// that turns over and is held, and a button. Each step happens at a fixed
// update so that the runner's screenshots catch it.
#include "poker/CardObject.h"
#include "poker/PayTable.h"
#include "screens/VQRGameScreen.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/PayTableVO.h"
#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <string>

namespace {

platform::String* str(const char* s) { return platform::String::create(s); }

// Everything on the screen is built once in LoadContent; Update then only counts its calls and
// changes the pieces on the 5th, 20th and 60th. The shots in TablePiecesRunnerTest.cpp are timed
// to these numbers, so moving a step means moving its shot too.
class TablePieces : public vqr::VQRGameScreen {
public:
    void LoadContent() override {
        VQRGameScreen::LoadContent();
        LoadTPFiles(str("GamePlayScreen"));

        table_ = new vqr::PayTable();
        auto* rows = platform::Array::create();
        // Counting down puts "Hand 9" first in the array and "Hand 1" last. Each row shows its own
        // number in all five columns, so a misplaced row or column is easy to spot.
        for (int r = 9; r >= 1; --r) {
            auto* row = new ostrelune::PayTableVO();
            const std::string n = std::to_string(r);
            row->fromObj(dunmere::DNMString::createWithString("{\"name\":\"Hand " + n + "\",\"one\":\"" + n +
                                                              "\",\"two\":\"" + n + "\",\"three\":\"" + n +
                                                              "\",\"four\":\"" + n + "\",\"five\":\"" + n + "\"}"));
            rows->addObject(row);
        }
        table_->LoadPayTableWith(rows);
        addDisplayChild(table_);

        card_ = new ostrelune::CardObject();
        struct Sprite { vqr::VQRBasicObject* sprite; const char* frames; float x, y, speed; bool still; };
        // The ranks are placed relative to the card at (100, 20): the upright one is offset by
        // (36, 56), giving (136, 76), and the turned one by (4, 4), giving (104, 24).
        const Sprite sprites[] = {
            {card_->getSymbolSprite(), "GamePlayScreen/cardSymbols", 100, 20, 0, true},
            {card_->getFlipSprite(), "GamePlayScreen/cardFlipAnimation", 100, 20, 0.5f, false},
            {card_->getRankSprite(), "GamePlayScreen/cardNumbers", 136, 76, 0, true},
            {card_->getRankSpriteTurned(), "GamePlayScreen/cardNumbers", 104, 24, 0, true},
        };
        for (const Sprite& s : sprites) {
            s.sprite->PlayAnimationWithName(str(s.frames), s.speed);
            SetTextureTo(s.sprite);
            s.sprite->SetPosition(s.x, s.y);
        }
        // The flip sprite shares the place of the symbol sprite, so it would overlap the resting
        // card if it started visible.
        card_->getFlipSprite()->SetVisible(false);
        card_->getHeldSprite()->LoadFrameWithName(str("GamePlayScreen/heldCard"));
        SetTextureTo(card_->getHeldSprite());
        card_->getHeldSprite()->SetPosition(100, 4);
        card_->resetCard();
        addDisplayChild(card_);

        auto* button = new vqr::VQRInteractionObject(this, VQ_SEL_OBJECT(TablePieces::clicked));
        button->PlayAnimationWithName(str("GamePlayScreen/cardSymbols"), 0);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(button);
        button->SetPosition(300, 20);
        addDisplayChild(button);
        AddInteractionObject(button);

        // The runner test looks for this exact text in the output and stops if it is missing.
        platform::logTag("TEST", "table pieces loaded");
        RevealScreen();
    }

    void Update(double) override {
        // The count goes up before the switch, so the first call is update 1. The elapsed time is
        // ignored, which ties the steps to updates and not to the clock.
        switch (++updates_) {
        case 5:
            // Columns count from zero: 2 lights the third one, which the shot at frame 10 checks.
            table_->SetSellectedPayTable(2);
            table_->SetHand(7);
            break;
        // The turn has to be still running at the shot of frame 24 and finished by that of frame
        // 45.
        case 20:
            card_->setCard(25);  // the red ace: it turns over now
            break;
        case 60:
            card_->setTouchEnabled(true);
            card_->processTouch();
            platform::logTag("TEST", "card held %d", card_->isHeld() ? 1 : 0);
            break;
        default:
            break;
        }
    }

    void clicked(platform::Object*) { platform::logTag("TEST", "button clicked"); }

private:
    // Both pointers are set in LoadContent, and Update uses them without a null check.
    vqr::PayTable* table_ = nullptr;
    ostrelune::CardObject* card_ = nullptr;
    int updates_ = 0;
};

} // namespace

// C linkage keeps the name unmangled and the visibility attribute exports it, so the function can
// be looked up by name in the loaded library.
extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    // The test screen alone: the game's own start-up leaves the stack.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
    // Added after the stack is emptied; in the other order the test screen would be removed as
    // well.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new TablePieces());
}

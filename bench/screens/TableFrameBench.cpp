// A frame of the poker table's pieces against an empty frame, headless
// (Mesa llvmpipe): a pay table of ten rows with their labels and five cards.
// Compare the two CPU times of one run; allocations per frame should be 0.
#include "poker/CardObject.h"
#include "poker/PayTable.h"
#include "screens/VQRGameScreen.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/GameCategoryVO.h"
#include "data/PayTableVO.h"
#include "screens/GameVariables.h"
#include "HeadlessGame.h"

#include "platform/Array.h"
#include "platform/String.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Shorthand for the names below; the calls in this file never delete the string they get.
platform::String* str(const char* s) { return platform::String::create(s); }

// Builds the whole scene in its constructor, so this struct adds no work of its own to a frame
// once it is on the screen manager.
struct TableScreen : vqr::VQRGameScreen {
    TableScreen() {
        // Loaded first: every animation and frame name used below starts with this sheet's name.
        LoadTPFiles(str("GamePlayScreen"));
        auto* jokersWild = new ostrelune::GameCategoryVO();  // autoreleased
        jokersWild->fromObj(dunmere::DNMString::createWithString("{\"id\":\"jokerswild\"}"));
        // The selection is shared state that nothing here puts back, so it stays set after this
        // screen is gone.
        vqr::GameVariables::getInstance()->setSelectedTournament(jokersWild);
        auto* table = new vqr::PayTable();
        auto* rows = platform::Array::create();
        // Rows go in from "Hand 10" down to "Hand 1", and all five columns of a row hold the same
        // figure: 2500 in the first row, 250 in the last.
        for (int r = 10; r >= 1; --r) {
            auto* row = new ostrelune::PayTableVO();
            const std::string n = std::to_string(r * 250);
            // The figures are quoted, so they reach fromObj as JSON strings. Nothing is escaped,
            // which holds only while the text is plain letters and digits.
            row->fromObj(dunmere::DNMString::createWithString("{\"name\":\"Hand " + std::to_string(r) +
                                                              "\",\"one\":\"" + n + "\",\"two\":\"" + n +
                                                              "\",\"three\":\"" + n + "\",\"four\":\"" + n +
                                                              "\",\"five\":\"" + n + "\"}"));
            rows->addObject(row);
        }
        table->LoadPayTableWith(rows);
        table->SetHand(5);
        addDisplayChild(table);
        for (int i = 0; i < 5; ++i) {
            auto* card = new ostrelune::CardObject();
            // The cards stand 75 points apart, at x = 60, 135, 210, 285 and 360.
            const float x = 60 + 75.0f * float(i);
            // Both sprites of the pair get the same position, so they lie on top of each other;
            // the pointer comparison only picks the animation for each.
            for (vqr::VQRBasicObject* s : {card->getSymbolSprite(), card->getFlipSprite()}) {
                s->PlayAnimationWithName(str(s == card->getSymbolSprite() ? "GamePlayScreen/cardSymbols"
                                                                          : "GamePlayScreen/cardFlipAnimation"),
                                         0.5f);
                SetTextureTo(s);
                s->SetPosition(x, 40);
            }
            // The two rank sprites also share one place, 4 to the right of the card's x.
            for (vqr::VQRBasicObject* s : {card->getRankSprite(), card->getRankSpriteTurned()}) {
                s->PlayAnimationWithName(str("GamePlayScreen/cardNumbers"), 0);
                SetTextureTo(s);
                s->SetPosition(x + 4, 96);
            }
            card->getHeldSprite()->LoadFrameWithName(str("GamePlayScreen/heldCard"));
            SetTextureTo(card->getHeldSprite());
            card->getHeldSprite()->SetPosition(x, 26);
            // Gives five different values, 0, 11, 22, 33 and 44, and holds the cards at i = 0, 2
            // and 4, so held and unheld cards are both in the frame.
            card->setCard(i * 11);
            card->setHeld(i % 2 == 0);
            addDisplayChild(card);
        }
    }
};

// The baseline: the callback adds no screen, so what timeFrames measures here is the cost of the
// frame itself.
void BM_EmptyFrame(benchmark::State& state) {
    vqbench::HeadlessGame::shared().timeFrames(state, [](dunmere::DNMScreenManager*) {});
}

void BM_TableFrame(benchmark::State& state) {
    vqbench::HeadlessGame& game = vqbench::HeadlessGame::shared();
    // Set before timeFrames calls back, because TableScreen loads its art while it is being
    // constructed.
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    game.timeFrames(state, [](dunmere::DNMScreenManager* screens) { screens->AddScreen(new TableScreen()); });
}

} // namespace

// Benchmarks run in the order of registration by default, so the empty frame is measured before
// the table sets the HD flag and the selected category in the same process.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_MAIN();

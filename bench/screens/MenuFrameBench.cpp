// A frame of the main menu against an empty frame, headless (Mesa
// llvmpipe): the menu's art, its labels (the balance label set every frame)
// and the turning coin, for a player who finished the tutorial (no question
// on top). Compare the two CPU times of one run; allocations per frame are
// the balance label's text and texture.
#include "screens/MenuScreen.h"

#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    vqbench::HeadlessGame::shared().timeFrames(state, [](dunmere::DNMScreenManager*) {});
}

void BM_MenuFrame(benchmark::State& state) {
    vqbench::HeadlessGame& game = vqbench::HeadlessGame::shared();
    dunmere::DNMUserDefaults::standardUserDefaults()->setBool(true, "isTutorialCompleted");
    game.timeFrames(state, [](dunmere::DNMScreenManager* screens) { screens->AddScreen(new vqr::MenuScreen()); });
}

} // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_MAIN();

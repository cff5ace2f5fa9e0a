// A frame of the achievements list of the packaged game data (13 rows, each
// with its icon, holder and two labels, drawn clipped) while it glides,
// against an empty frame, headless (Mesa llvmpipe). A frame has 16.7 ms at
// 60 frames a second; allocations per frame should be 0.
#include "services/AchievementPopupScreen.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

namespace {

// The list, given a new fling whenever a glide has ended, up in the top half
// of its range and down below it.
struct GlidingList : vqr::AchievementPopupScreen {
    void Update(double dt) override {
        AchievementPopupScreen::Update(dt);
        if (getMovingUp() || getMovingDown()) return;
        const bool up = getContentPosition().y < float(getScrollLimit()) / 2;
        HandleTouchAtX(300, 160);
        HandleTouchMoveAtX(300, up ? 190 : 130);
        HandleTouchEndAtX(300, up ? 190 : 130);
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    vqbench::HeadlessGame::shared().timeFrames(state, [](dunmere::DNMScreenManager*) {});
}

void BM_GlidingListFrame(benchmark::State& state) {
    vqbench::HeadlessGame& game = vqbench::HeadlessGame::shared();
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    game.timeFrames(state, [](dunmere::DNMScreenManager* screens) { screens->AddScreen(new GlidingList()); });
}

} // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_GlidingListFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_MAIN();

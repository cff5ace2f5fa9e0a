// A frame of the inbox, headless (Mesa llvmpipe): 50 rows of seven sprites,
// most of them outside the window, still and while flung, against an empty
// frame. Reports the GL thread's own CPU time per frame and its share of a
// 60 Hz frame (16.7 ms), and the allocations of one frame.
#include "screens/InboxMessageScreen.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScrollWindow.h"
#include "HeadlessGame.h"
#include "ThreadCpu.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using vqbench::kFrameBudgetMs;
using vqbench::threadCpuMs;

// The scroll window's clock, moved by hand: a fling's speed does not depend
// on how fast the machine is.
double g_seconds = 0;
double fakeClock() { return g_seconds; }

// A quick swipe of 200 points from the middle of the panel, toward the far
// end from where the camera is (logical points, y up).
void fling(vqr::InboxMessageScreen* inbox) {
    const bool nearTop = inbox->getScrollWindow()->getCameraY() > -1600;
    const int from = nearTop ? 40 : 240, to = nearTop ? 240 : 40;
    inbox->HandleTouchAtX(240, from);
    for (int i = 1; i <= 4; ++i) {
        g_seconds += 0.01;
        inbox->HandleTouchMoveAtX(240, from + (to - from) * i / 4);
    }
    inbox->HandleTouchEndAtX(240, to);
}

void report(benchmark::State& state, double cpuMs, std::size_t allocations) {
    const double perFrame = cpuMs / double(state.iterations());
    state.counters["gl_thread_ms/frame"] = perFrame;
    state.counters["share_of_16.7ms"] = perFrame / kFrameBudgetMs;
    state.counters["allocs/frame"] = double(allocations);
}

void BM_EmptyFrame(benchmark::State& state) {
    vqbench::HeadlessGame& game = vqbench::HeadlessGame::shared();
    dunmere::EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
    game.frame();
    vqbench::startTracking();
    game.frame();
    const std::size_t allocations = vqbench::stopTracking().allocations;
    const double start = threadCpuMs();
    for (auto _ : state) game.frame();
    report(state, threadCpuMs() - start, allocations);
}

// arg 0: still; arg 1: flung again whenever the camera comes to rest.
void BM_InboxFrame(benchmark::State& state) {
    const bool flung = state.range(0) == 1;
    vqbench::HeadlessGame& game = vqbench::HeadlessGame::shared();
    dunmere::EngineUtils* engine = dunmere::EngineUtils::GetInstance();
    engine->setIsHDDisplay(true);
    dunmere::ScrollWindow::setClock(fakeClock);
    dunmere::DNMScreenManager* screens = engine->getScreenManager();
    screens->RemoveAllScreens();
    auto* inbox = new vqr::InboxMessageScreen();
    screens->AddScreen(inbox);
    game.frame();
    if (flung) fling(inbox);
    game.frame();
    vqbench::startTracking();
    game.frame();
    const std::size_t allocations = vqbench::stopTracking().allocations;
    double cpu = 0;
    long moving = 0;
    bool still = false;
    for (auto _ : state) {
        const float before = engine->getCameraY();
        if (flung && still) {
            state.PauseTiming();
            fling(inbox);
            state.ResumeTiming();
        }
        const double start = threadCpuMs();
        game.frame();
        cpu += threadCpuMs() - start;
        still = engine->getCameraY() == before;
        moving += !still;
    }
    report(state, cpu, allocations);
    state.counters["moving_frames"] = double(moving) / double(state.iterations());
    screens->RemoveAllScreens();
    dunmere::ScrollWindow::setClock(nullptr);
}

} // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_InboxFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK_MAIN();

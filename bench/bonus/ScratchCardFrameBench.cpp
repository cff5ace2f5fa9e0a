// A frame of the daily scratch card under a moving finger, headless (Mesa
// llvmpipe), against an empty frame in the same run: each frame the finger
// moves once over the coating (it scratches, starts the scratch sound when
// due and picks the cells it reaches; the mask is uploaded at the frame's
// draw) and never lifts. Reports the GL thread's own CPU time per frame and
// its share of a 60 Hz frame (16.7 ms), and the allocations per frame, each
// as min / median / max over the timed frames.
#include "bonus/RandomSource.h"
#include "bonus/ScratchScreen.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "HeadlessGame.h"
#include "ThreadCpu.h"
#include "Spread.h"
#include "TestJvm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

using vqbench::kFrameBudgetMs;
using vqbench::threadCpuMs;

vqbench::HeadlessGame& game() {
    vqtest::jvm();  // the user defaults live behind the Java side
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    return vqbench::HeadlessGame::shared();
}

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

// The finger's n-th point: a zigzag over the coating (233..465 x 67..265),
// in surface pixels as the game layer hands them on.
void moveFinger(long n) {
    const int column = int(n % 40), row = int((n / 40) % 18);
    const int x = 240 + (row % 2 ? 39 - column : column) * 5, y = 72 + row * 10;
    screens()->HandleTouchMoveAtX(x * 2, y * 2);
}

// arg 0: the empty stack; arg 1: the card under the moving finger.
void BM_ScratchCardFrame(benchmark::State& state) {
    const bool card = state.range(0) == 1;
    vqbench::HeadlessGame& g = game();
    screens()->RemoveAllScreens();
    if (card) {
        vqr::RandomSource::shared().seed(5);
        screens()->AddScreen(new vqr::ScratchScreen());
        g.frame();
        screens()->HandleTouchAtX(2 * 240, 2 * 72);  // on the coating: the glow stops
    }
    g.frame();
    std::vector<double> cpu, allocations;
    long n = 0;
    for (auto _ : state) {
        vqbench::startTracking();
        const double start = threadCpuMs();
        if (card) moveFinger(n++);
        g.frame();
        cpu.push_back(threadCpuMs() - start);
        allocations.push_back(double(vqbench::stopTracking().allocations));
    }
    std::vector<double> share(cpu);
    for (double& s : share) s /= kFrameBudgetMs;
    vqbench::reportSpread(state, "gl_thread_ms", cpu);
    vqbench::reportSpread(state, "share_of_16.7ms", share);
    vqbench::reportSpread(state, "allocs", allocations);
    screens()->RemoveAllScreens();
    g.frame();
}

} // namespace

BENCHMARK(BM_ScratchCardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();

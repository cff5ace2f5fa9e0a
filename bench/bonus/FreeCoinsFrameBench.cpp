// A frame of the free-coins pop-up over the main menu with both bonuses due
// (lit buttons, badges, no countdown masks), next to the menu alone and to a
// frame with both countdowns running (masks drawn), headless (Mesa
// llvmpipe) with the real JVM beneath the user defaults. Each frame's
// GL-thread CPU time and its allocations: min / median / max, the median and
// the worst against the 16.7 ms of a frame at 60 frames a second.
#include "DNMEngine/core/DNMUserDefaults.h"
#include "HeadlessGame.h"
#include "ThreadCpu.h"
#include "Spread.h"
#include "TestJvm.h"
#include "bonus/FreeCoinPopUpScreen.h"
#include "screens/MenuScreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

using vqbench::threadCpuMs;

constexpr int kAllocationFrames = 120;

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

// Frames of the menu, with the pop-up over it when asked; the hourly and the
// daily bonus due at `due` (seconds from now).
void frames(benchmark::State& state, bool popUp, double due) {
    vqtest::jvm();  // the user defaults are written through the Java side
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    vqbench::HeadlessGame& game = vqbench::HeadlessGame::shared();
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    screens->RemoveAllScreens();
    defaults()->setBool(true, "isTutorialCompleted");
    const double now = static_cast<double>(std::time(nullptr));
    defaults()->setDouble(due == 0 ? 0 : now + due, "hourlyBonusResetTime");
    defaults()->setDouble(due == 0 ? 0 : now + due * 24, "dailyBonusResetTime");
    screens->AddScreen(new vqr::MenuScreen());
    if (popUp) screens->AddScreen(new vqr::FreeCoinPopUpScreen());
    for (int i = 0; i < 3; ++i) game.frame();
    std::vector<double> cpu;
    for (auto _ : state) {
        const double start = threadCpuMs();
        game.frame();
        cpu.push_back(threadCpuMs() - start);
    }
    std::vector<double> allocations;
    for (int i = 0; i < kAllocationFrames; ++i) {
        vqbench::startTracking();
        game.frame();
        allocations.push_back(double(vqbench::stopTracking().allocations));
    }
    screens->RemoveAllScreens();
    vqbench::reportSpread(state, "cpu_ms", cpu);
    vqbench::reportSpread(state, "allocs", allocations);
    std::sort(cpu.begin(), cpu.end());
    state.counters["median/16.7ms"] = cpu[cpu.size() / 2] / 16.7;
    state.counters["max/16.7ms"] = cpu.back() / 16.7;
}

void BM_MenuFrame(benchmark::State& state) { frames(state, false, 0); }
void BM_FreeCoinsBothDueFrame(benchmark::State& state) { frames(state, true, 0); }
void BM_FreeCoinsCountingDownFrame(benchmark::State& state) { frames(state, true, 1800); }

} // namespace

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_FreeCoinsBothDueFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_FreeCoinsCountingDownFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();

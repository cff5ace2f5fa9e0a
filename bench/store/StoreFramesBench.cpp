// Frames of the store's screens over the main menu, headless (Mesa
// llvmpipe), against the menu alone in the same run: the coin store (its
// product request answered by the host's simulated store), and the
// coins-received pop-up with its coin shower running full (after the 150
// frames its coins take to fill the window), plus the frame that opens it.
// Each reports the GL thread's CPU per frame and its share of the 16.7 ms
// of a frame at 60 a second, and the allocations of a frame once shown;
// five repetitions give min, median and max.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "HeadlessGame.h"
#include "ThreadCpu.h"
#include "TestJvm.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/MenuScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/BuyWinterCoinsPopUpScreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

using vqbench::threadCpuMs;

constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kShowerFillFrames = 150;
constexpr int kCountedFrames = 60;

vqbench::HeadlessGame& game() {
    vqtest::jvm();
    vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    dunmere::DNMUserDefaults::standardUserDefaults()->setBool(true, "isTutorialCompleted");
    ostrelune::OstreUserDataManager::getInstance()->getUserObject()->setCoins(1234567);
    return vqbench::HeadlessGame::shared();
}

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

// Times the frames of what `fill` pushes over the menu, after `warmUp`
// frames: thread CPU per frame and its share of the budget; then the
// allocations of kCountedFrames more frames, per frame.
template <class Fill>
void timeOverMenu(benchmark::State& state, int warmUp, Fill fill) {
    vqbench::HeadlessGame& g = game();
    screens()->RemoveAllScreens();
    screens()->AddScreen(new vqr::MenuScreen());
    g.frame();
    fill();
    for (int i = 0; i < warmUp; ++i) g.frame();
    const double start = threadCpuMs();
    for (auto _ : state) g.frame();
    const double cpuPerFrame = (threadCpuMs() - start) / double(state.iterations());
    vqbench::startTracking();
    for (int i = 0; i < kCountedFrames; ++i) g.frame();
    const vqbench::AllocationStats stats = vqbench::stopTracking();
    screens()->RemoveAllScreens();
    state.counters["cpu_ms/frame"] = cpuPerFrame;
    state.counters["of_16.7ms"] = cpuPerFrame / kBudgetMs;
    state.counters["allocs/frame"] = double(stats.allocations) / kCountedFrames;
    state.counters["bytes/frame"] = double(stats.allocatedBytes) / kCountedFrames;
}

void BM_MenuFrame(benchmark::State& state) { timeOverMenu(state, 2, [] {}); }

void BM_CoinStoreOverMenuFrame(benchmark::State& state) {
    timeOverMenu(state, 10, [] { screens()->AddScreen(new vqr::BuyWinterCoinsPopUpScreen()); });
}

void BM_CoinsReceivedOverMenuFrame(benchmark::State& state) {
    timeOverMenu(state, kShowerFillFrames, [] { screens()->AddScreen(new vqr::BuyBonusSuccessPopUpScreen()); });
}

// The frame that pushes the coins-received pop-up and loads its art, once
// that art has been prepared.
void BM_CoinsReceivedOpeningFrame(benchmark::State& state) {
    vqbench::HeadlessGame& g = game();
    screens()->RemoveAllScreens();
    screens()->AddScreen(new vqr::MenuScreen());
    g.frame();
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        while (screens()->getScreenCount() > 1) {
            screens()->getTopScreen()->ExitScreen();
            g.frame();
        }
        // As a purchase's waiting screen or a collect would have it: the art
        // prepared while the player waits.
        vqr::BuySuccessPopUpScreen::PrepareArt();
        for (int i = 0; i < 30; ++i) g.frame();
        state.ResumeTiming();
        const double start = threadCpuMs();
        screens()->AddScreen(new vqr::BuyBonusSuccessPopUpScreen());
        g.frame();
        frames.push_back(threadCpuMs() - start);
    }
    screens()->RemoveAllScreens();
    std::sort(frames.begin(), frames.end());
    state.counters["cpu_ms/frame"] = frames[frames.size() / 2];
    state.counters["of_16.7ms"] = frames[frames.size() / 2] / kBudgetMs;
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

} // namespace

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(BM_CoinStoreOverMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(BM_CoinsReceivedOverMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(BM_CoinsReceivedOpeningFrame)->Unit(benchmark::kMicrosecond)->Iterations(20)->Repetitions(5)->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK_MAIN();

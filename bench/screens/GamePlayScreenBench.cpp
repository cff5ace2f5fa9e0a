// The poker table's frames, headless (Mesa llvmpipe), with the real JVM
// writing the user defaults: a frame in the hold phase, every frame of a
// "BigWin" play (the worst against the 16.7 ms budget of 60 frames a
// second), and the frame that handles a drawn winning hand (payout, records,
// achievements, the user-defaults write handed to its writer) next to one
// user-defaults write alone (the writer's whole write), so their share reads
// off one run.
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "HeadlessGame.h"
#include "ThreadCpu.h"
#include "TestJvm.h"
#include "data/GameCategoryVO.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Dictionary.h"
#include "poker/LocalGamePlayManager.h"
#include "screens/GamePlayScreen.h"
#include "screens/GameVariables.h"
#include "screens/WinAnimation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

using vqbench::threadCpuMs;

// The write of the first win's frame: the coins with the two records, the
// achievement dictionary and the round's counters, in one.
constexpr int kWritesPerDrawnWin = 1;

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
ostrelune::LocalGamePlayManager* round() { return ostrelune::LocalGamePlayManager::getInstance(); }

vqbench::HeadlessGame& game() {
    vqtest::jvm();  // the user defaults are written through the Java side
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    return vqbench::HeadlessGame::shared();
}

vqr::GamePlayScreen* openTable(dunmere::DNMScreenManager* screens) {
    auto* category = new ostrelune::GameCategoryVO();  // autoreleased
    category->fromObj(dunmere::DNMString::createWithString("{\"id\":\"jacksorbetter\"}"));
    vqr::GameVariables::getInstance()->setSelectedTournament(category);
    defaults()->setBool(true, "isTutorialCompleted");
    ostrelune::OstreUserDataManager::getInstance()->getUserObject()->setCoins(50000000);
    auto* table = new vqr::GamePlayScreen();
    screens->AddScreen(table);
    return table;
}

void dealNothing(vqr::GamePlayScreen* table) {
    table->onBtnNewHandTouch(nullptr);
    round()->doDealWithCards(0, 15, 30, 45, 11);
}

void BM_TableHoldPhaseFrame(benchmark::State& state) {
    game().timeFrames(state, [](dunmere::DNMScreenManager* screens) { dealNothing(openTable(screens)); });
}

// Every frame of a four-of-a-kind play, from the draw's delivery to the end
// of the coin shower: thread CPU per frame, the worst against the budget.
void BM_BigWinPlayFrames(benchmark::State& state) {
    vqbench::HeadlessGame& g = game();
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    std::vector<double> frames;
    double allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screens->RemoveAllScreens();
        vqr::GamePlayScreen* table = openTable(screens);
        g.frame();
        dealNothing(table);
        g.frame();
        table->onBtnNewHandTouch(nullptr);
        round()->doDrawWithCards(12, 25, 38, 51, 8);
        state.ResumeTiming();
        vqbench::startTracking();
        int n = 0;
        do {
            const double start = threadCpuMs();
            g.frame();
            frames.push_back(threadCpuMs() - start);
            ++n;
        } while (!table->getWinAnimation()->getIsParticleAnimationCompleted() && n < 2000);
        allocations += double(vqbench::stopTracking().allocations) / n;
    }
    screens->RemoveAllScreens();
    std::sort(frames.begin(), frames.end());
    state.counters["frames/play"] = double(frames.size()) / double(state.iterations());
    state.counters["min_ms"] = frames.front();
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
    state.counters["worst/16.7ms"] = frames.back() / 16.7;
    state.counters["allocs/frame"] = allocations / double(state.iterations());
}

// The frame that delivers a first winning draw (records and achievements
// are written anew each time).
void BM_DrawnWinFrame(benchmark::State& state) {
    vqbench::HeadlessGame& g = game();
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    screens->RemoveAllScreens();
    vqr::GamePlayScreen* table = openTable(screens);
    g.frame();
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        defaults()->setObject(platform::Dictionary::create(), "achievementDictionary");
        defaults()->setObject(platform::Dictionary::create(), "bestHandData");
        defaults()->setObject(platform::Dictionary::create(), "bestHandDataThisWeek");
        table->getWinAnimation()->stopAnimation();
        dealNothing(table);
        g.frame();
        table->onBtnNewHandTouch(nullptr);
        round()->doDrawWithCards(9, 22, 26, 42, 5);  // a pair of jacks
        state.ResumeTiming();
        const double start = threadCpuMs();
        g.frame();
        cpu += threadCpuMs() - start;
    }
    screens->RemoveAllScreens();
    state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.counters["writes/frame"] = kWritesPerDrawnWin;
}

// One user-defaults write of the table's size, for the share above.
void BM_UserDefaultsWrite(benchmark::State& state) {
    game();
    for (auto _ : state) {
        defaults()->setInt(int(state.iterations()), "totalRoundPlayed");
        defaults()->synchronize();
        defaults()->flush();  // the write itself, on the writer
    }
}

} // namespace

BENCHMARK(BM_TableHoldPhaseFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_BigWinPlayFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawnWinFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_UserDefaultsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(100);
BENCHMARK_MAIN();

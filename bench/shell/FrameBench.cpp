// One frame of the game loop, headless (Mesa llvmpipe): the director's main
// loop with the game layer's draw, on an empty stack, on a full stack of 10
// screens that each draw 50 primitives, and on 10 screens that each
// autorelease 100 texts of 4 KiB a frame (the director drains them); the
// memory a frame allocates and its page faults.
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/Utils/GLUtils.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "platform/Array.h"
#include "platform/PointObject.h"

#include <benchmark/benchmark.h>

namespace {

// Fifty translucent shapes a frame: filled quads and outlines in turn.
struct BusyScreen : dunmere::DNMGameScreen {
    platform::Array* corners = new platform::Array();
    BusyScreen() {
        for (auto [x, y] : {std::pair{100.f, 100.f}, {300.f, 100.f}, {300.f, 250.f}, {100.f, 250.f}})
            corners->addObject(platform::PointObject::create(x, y));
    }
    ~BusyScreen() override { corners->release(); }
    void Draw() override {
        for (int i = 0; i < 50; ++i)
            dunmere::GLUtils::DrawPolygon(corners, 4, 0.2f, 0.4f, 0.6f, 0.5f, i % 2 == 0);
        DNMGameScreen::Draw();
    }
};

// A hundred texts of 4 KiB a frame, left to the frame's autorelease pool.
struct WordyScreen : dunmere::DNMGameScreen {
    const std::string text = std::string(4096, 'w');
    void Draw() override {
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(dunmere::DNMString::createWithString(text));
        DNMGameScreen::Draw();
    }
};

template <class Screen>
void frames(benchmark::State& state, int screens) {
    vqbench::HeadlessGame::shared().timeFrames(state, [screens](dunmere::DNMScreenManager* m) {
        for (int i = 0; i < screens; ++i) m->AddScreen(new Screen());
    });
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameEmptyStack(benchmark::State& state) { frames<BusyScreen>(state, 0); }
void BM_FrameTenScreensOf50Primitives(benchmark::State& state) { frames<BusyScreen>(state, 10); }
void BM_FrameTenScreensOf100Texts(benchmark::State& state) { frames<WordyScreen>(state, 10); }

} // namespace

BENCHMARK(BM_FrameEmptyStack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTenScreensOf50Primitives)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTenScreensOf100Texts)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// The effects, headless (Mesa llvmpipe) on the game's 960 x 640 surface:
// a frame of the game loop with a full coin rain and confetti at once (the
// packaged particle files and atlases), its GL-thread CPU time against the
// 16.7 ms of a frame at 60 per second and the allocations of a running
// frame; and a scratch stroke of 100 stamps on a 400 x 240 cover, per stamp
// and per upload of the mask.
#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMScratchObject.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "ThreadCpu.h"
#include "TempDir.h"
#include "platform/Image.h"
#include "platform/String.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using vqbench::kFrameBudgetMs;
using vqbench::threadCpuMs;

using dunmere::DNMBasicObjectParticleSystem;

DNMBasicObjectParticleSystem* rain(const char* file, const std::string& atlas, std::vector<std::string> animations) {
    auto* s = new DNMBasicObjectParticleSystem();
    for (const std::string& a : animations)
        s->addParticleAnimationNameAndTextureName(platform::String::create(atlas + "/" + a), platform::String::create(atlas));
    s->initWithFile(file);
    s->stopSystem();
    s->resetSystem();
    // Run until every budget is in the air: the steady state of a long win.
    for (int i = 0; i < 400; ++i) s->update(0.1f);
    return s;
}

struct RainScreen : dunmere::DNMGameScreen {
    DNMBasicObjectParticleSystem* coins =
        rain("CoinRain.plist", "CoinFallAnimation", {"Coin1", "Coin2", "Coin3", "Coin4", "Coin5", "Coin6", "Coin7"});
    DNMBasicObjectParticleSystem* confetti = rain("WinConfetty.plist", "ConfettiParticles", {"01", "02", "03", "04"});
    ~RainScreen() override {
        coins->release();
        confetti->release();
    }
    void Update(double dt) override {
        coins->update(float(dt));
        confetti->update(float(dt));
    }
    void Draw() override {
        coins->Draw();
        confetti->Draw();
    }
    unsigned live() { return coins->getParticleCount() + confetti->getParticleCount(); }
};

void BM_FrameCoinRainAndConfetti(benchmark::State& state) {
    vqbench::HeadlessGame& game = vqbench::HeadlessGame::shared();
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    screens->RemoveAllScreens();
    auto* screen = new RainScreen();
    screens->AddScreen(screen);
    for (int i = 0; i < 10; ++i) game.frame();

    // The allocations of running frames, births and deaths included.
    constexpr int kCounted = 200;
    vqbench::startTracking();
    for (int i = 0; i < kCounted; ++i) game.frame();
    const vqbench::AllocationStats counted = vqbench::stopTracking();

    double cpu = 0;
    unsigned live = 0;
    for (auto _ : state) {
        const double before = threadCpuMs();
        game.frame();
        cpu += threadCpuMs() - before;
        live += screen->live();
    }
    const double frames = double(state.iterations());
    state.counters["particles"] = live / frames;
    state.counters["gl_cpu_ms"] = cpu / frames;
    state.counters["budget_%"] = 100 * cpu / frames / kFrameBudgetMs;
    state.counters["allocs/frame"] = double(counted.allocations) / kCounted;
    state.counters["bytes/frame"] = double(counted.allocatedBytes) / kCounted;
    screens->RemoveAllScreens();
}

// A 400 x 240 cover (texture pixels) at the bottom left, with the packaged brush.
struct Cover {
    vqtest::TempDir dir;
    dunmere::DNMScratchObject* object = new dunmere::DNMScratchObject();
    Cover() {
        vqbench::HeadlessGame::shared();  // the GL context
        std::vector<std::uint8_t> px(400 * 240 * 4, 0xC0);
        platform::Image image;
        image.initWithRgba(400, 240, std::move(px));
        image.savePngFile(dir.file("Cover-hd.png"));
        dunmere::DNMTexture2D* t = dunmere::DNMTextureCache::LoadTexture(dir.file("Cover"));
        object->InitializeSimple(0, 0, 200, 120, t);
        object->SetPosition(100, 100);
        object->CreateScratchBitMapWithTexture(t, "AlphaInverted", 255);
    }
    ~Cover() {
        object->release();
        dunmere::DNMTextureCache::UnloadTexture(dir.file("Cover"));
        dunmere::DNMTextureCache::CleanUpTextures();
    }
    // A stroke of 100 stamps across the cover, two points apart.
    void stroke() {
        for (int i = 0; i < 100; ++i) object->Scratch(float(100 + 2 * i), 160, 0);
    }
};

void BM_ScratchStrokeOf100Stamps(benchmark::State& state) {
    Cover cover;
    for (auto _ : state) {
        cover.stroke();
        benchmark::DoNotOptimize(cover.object->getMask().data());
    }
    state.SetItemsProcessed(state.iterations() * 100);  // items: stamps
}

// The cover's draw with the mask changed since the last frame (one upload)
// and unchanged: the difference is the upload.
void drawCover(benchmark::State& state, bool changed) {
    Cover cover;
    for (auto _ : state) {
        if (changed) cover.object->Scratch(150, 160, 0);
        cover.object->Draw();
        glFinish();
    }
}
void BM_ScratchDrawWithUpload(benchmark::State& state) { drawCover(state, true); }
void BM_ScratchDrawWithoutUpload(benchmark::State& state) { drawCover(state, false); }

} // namespace

BENCHMARK(BM_FrameCoinRainAndConfetti)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchStrokeOf100Stamps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchDrawWithUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchDrawWithoutUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

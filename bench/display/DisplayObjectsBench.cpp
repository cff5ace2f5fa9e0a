// One frame of a screen of 200 animated display objects, headless (Mesa
// llvmpipe): the director's main loop with the game layer's draw, each object
// a frame of the packaged "LoadingScreen" atlas, placed, turned and scaled.
// Also the objects' own work alone (no GL draw: hidden objects still go
// through Draw's transform) and the memory a frame allocates.
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "platform/String.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 200;

struct SpriteScreen : dunmere::DNMGameScreen {
    explicit SpriteScreen(bool visible) {
        platform::String art("LoadingScreen");
        dunmere::DNMTextureCache::LoadTexture("LoadingScreen");
        static const bool atlasLoaded = [&art] {
            dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(&art);
            return true;
        }();
        (void)atlasLoaded;
        dunmere::DNMTexture2D* texture = dunmere::DNMTextureCache::GetTextureWithName("LoadingScreen");
        for (int i = 0; i < kObjects; ++i) {
            auto* o = new dunmere::DNMBasicObject();
            o->PlayAnimationWithName(&art, 0.25f + 0.05f * (i % 5));
            o->SetTexture(texture);
            o->SetScalingFactor(0.5f + 0.1f * (i % 6));
            o->SetCenter(float(20 + (i * 37) % 440), float(20 + (i * 53) % 280));
            o->SetRotation(float((i * 29) % 360));
            o->SetAlpha(0.9f);
            o->SetVisible(visible);
            addDisplayChild(o);
        }
    }
    ~SpriteScreen() override { dunmere::DNMTextureCache::UnloadTexture("LoadingScreen"); }
};

void frames(benchmark::State& state, bool visible) {
    vqbench::HeadlessGame::shared().timeFrames(
        state, [visible](dunmere::DNMScreenManager* m) { m->AddScreen(new SpriteScreen(visible)); });
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_Frame200AnimatedObjects(benchmark::State& state) { frames(state, true); }
void BM_Frame200HiddenObjects(benchmark::State& state) { frames(state, false); }

} // namespace

BENCHMARK(BM_Frame200AnimatedObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200HiddenObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

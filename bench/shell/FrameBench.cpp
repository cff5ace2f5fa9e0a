// One frame of the game loop, headless (Mesa llvmpipe): the director's main
// loop with the game layer's draw, on an empty stack and on a full stack of
// 10 screens that each draw 50 primitives.
#include "DNMEngine/Utils/GLUtils.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "TestGl.h"
#include "platform/Array.h"
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/Node.h"
#include "platform/PointObject.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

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

struct Game {
    vqtest::GlContext gl{960, 640};
    Game() {
        platform::GLView::shared().setFrameSize(960, 640);
        platform::Director& d = platform::Director::shared();
        d.setOpenGLView(&platform::GLView::shared());
        platform::Scene* scene = platform::Scene::create();
        auto* layer = new dunmere::DNMGameLayer();
        scene->addChild(layer);
        layer->release();
        d.runWithScene(scene);
        d.mainLoop();  // enters the scene
    }
};

Game& game() {
    static Game* g = new Game();
    return *g;
}

void frames(benchmark::State& state, int screens) {
    game();
    dunmere::DNMScreenManager* m = dunmere::EngineUtils::GetInstance()->getScreenManager();
    m->RemoveAllScreens();
    for (int i = 0; i < screens; ++i) m->AddScreen(new BusyScreen());
    for (auto _ : state) {
        platform::Director::shared().mainLoop();
        glFinish();  // the frame is drawn, not only queued
    }
    m->RemoveAllScreens();
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameEmptyStack(benchmark::State& state) { frames(state, 0); }
void BM_FrameTenScreensOf50Primitives(benchmark::State& state) { frames(state, 10); }

} // namespace

BENCHMARK(BM_FrameEmptyStack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTenScreensOf50Primitives)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

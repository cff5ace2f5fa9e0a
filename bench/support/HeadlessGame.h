#pragma once

// The game's frame loop on an offscreen 960 x 640 GL surface (Mesa
// llvmpipe): the director runs the one scene with the game layer, whose draw
// is the frame. Made once per process. Benchmarks that use it link
// velqora_display and vq_testgl.

#include "AllocationCounter.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "TestGl.h"
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/Node.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

namespace vqbench {

class HeadlessGame {
public:
    static HeadlessGame& shared() {
        static HeadlessGame* game = new HeadlessGame();  // lives for the process
        return *game;
    }

    // One frame, drawn to the end (not only queued).
    void frame() {
        platform::Director::shared().mainLoop();
        glFinish();
    }

    // Times frames of the stack that `fill` builds (it adds the screens),
    // after one warm-up frame; reports the allocations of one frame and the
    // page faults of a timed frame (a steady frame takes none). The stack is
    // emptied afterwards.
    template <class Fill>
    void timeFrames(benchmark::State& state, Fill fill) {
        dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
        screens->RemoveAllScreens();
        fill(screens);
        frame();
        startTracking();
        frame();
        const AllocationStats perFrame = stopTracking();
        const long faultsBefore = minorPageFaults();
        for (auto _ : state) frame();
        const long faults = minorPageFaults() - faultsBefore;
        screens->RemoveAllScreens();
        state.counters["faults/frame"] = double(faults) / double(state.iterations());
        state.counters["allocs/frame"] = double(perFrame.allocations);
        state.counters["bytes/frame"] = double(perFrame.allocatedBytes);
    }

private:
    HeadlessGame() {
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

    vqtest::GlContext gl_{960, 640};
};

} // namespace vqbench

#pragma once

// The game's frame loop on a real GL surface of 960 x 640 with the packaged
// art, for the store's screens: one frame on a white surface, and what it
// shows read back in pixels of the 480 x 320 design (y up). Made once per
// test suite (open, close).
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "platform/TextureCache.h"

#include "DisplayFixtures.h"
#include "TestGl.h"
#include "TestJvm.h"

#include <functional>
#include <vector>

namespace vqtest {

struct StoreStage {
    static constexpr int kW = 960, kH = 640;
    static constexpr Rgba kWhite{255, 255, 255, 255};

    static void open() {
        vqtest::jvm();
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
        vqtest::resetEngine(true);
        layer = new dunmere::DNMGameLayer();
        layer->onEnter();
    }
    static void close() {
        dunmere::EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
        layer->onExit();
        layer->release();
        dunmere::DNMTextureCache::CleanUpTextures();
        platform::TextureCache::shared().removeAllTextures();
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    // One frame of the game on a white surface.
    static void frame() {
        gl->clear(kWhite);
        layer->draw();
    }
    // The pixel at a design point.
    static Rgba at(float x, float y) { return gl->pixel(int(x * 2), int(y * 2)); }
    // Pixels of the design rectangle [x0, x1) x [y0, y1) that pass the test.
    static int countWhere(float x0, float y0, float x1, float y1, const std::function<bool(Rgba)>& f) {
        const std::vector<Rgba> px = gl->pixels();
        int n = 0;
        for (int y = int(y0 * 2); y < int(y1 * 2); ++y)
            for (int x = int(x0 * 2); x < int(x1 * 2); ++x) n += f(px[std::size_t(y) * kW + std::size_t(x)]) ? 1 : 0;
        return n;
    }

    static inline vqtest::GlContext* gl = nullptr;
    static inline dunmere::DNMGameLayer* layer = nullptr;
};

} // namespace vqtest

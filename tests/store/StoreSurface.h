#pragma once

#include "DNMEngine/core/DNMUserDefaults.h"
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

// The game's 960 x 640 surface on real GL with the game layer over it, for
// one test suite: open it in SetUpTestSuite, close it in TearDownTestSuite.
struct StoreSurface {
    static constexpr int kW = 960, kH = 640;
    static inline GlContext* gl = nullptr;
    static inline dunmere::DNMGameLayer* layer = nullptr;

    static void open() {
        jvm();
        gl = new GlContext(kW, kH);
        useSurface(kW, kH);
        resetEngine(true);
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
        gl = nullptr;
    }
    // One frame of the game on a white surface, the writes asked for before it ended.
    static void frame() {
        dunmere::DNMUserDefaults::standardUserDefaults()->flush();
        gl->clear(Rgba{255, 255, 255, 255});
        layer->draw();
    }
    // The pixel at a design point (480 x 320, y up).
    static Rgba at(float x, float y) { return gl->pixel(int(x * 2), int(y * 2)); }
    // Pixels of the design rectangle [x0, x1) x [y0, y1) that pass the test.
    static int countWhere(float x0, float y0, float x1, float y1, const std::function<bool(Rgba)>& f) {
        const std::vector<Rgba> px = gl->pixels();
        int n = 0;
        for (int y = int(y0 * 2); y < int(y1 * 2); ++y)
            for (int x = int(x0 * 2); x < int(x1 * 2); ++x) n += f(px[std::size_t(y) * kW + std::size_t(x)]) ? 1 : 0;
        return n;
    }
};

} // namespace vqtest

// One frame of 300 textured quads from one sprite atlas, drawn headless on
// Mesa's software GL ES: each quad as a display object draws it (its own
// transform, one draw call), the frame ended with glFinish.
#include "AtlasGenerator.h"

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMSpriteAnimation.h"
#include "DNMEngine/display/DNMSpriteFrame.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Array.h"
#include "platform/GLStateCache.h"
#include "platform/MatrixStack.h"
#include "platform/String.h"
#include "platform/Texture2D.h"

#include "TestGl.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace dunmere;

namespace {

constexpr int kQuads = 300;

// Built afresh by each benchmark call, outside the timed loop, so atlas generation and upload
// never count.
struct Scene {
    // Must stay the first member: it is constructed before the texture and destroyed after
    // ~Scene's body, so GL calls there still have a context.
    vqtest::GlContext gl{960, 640};
    platform::Texture2D* texture = new platform::Texture2D();
    std::vector<DNMSpriteFrame*> frames;

    Scene() {
        EngineUtils::GetInstance()->setIsHDDisplay(true);
        artgen::AtlasSpec spec{"Bench", {}};
        for (int i = 0; i < 24; ++i) {
            // Widths cycle through 30, 38, 46, 54 and heights through 42, 48, 54, giving 12 sizes,
            // each used twice; card5 is 38 x 54.
            spec.frames.push_back({"Bench/card" + std::to_string(i), unsigned(30 + i % 4 * 8), unsigned(42 + i % 3 * 6),
                                   false, 0});
        }
        artgen::GeneratedAtlas atlas;
        std::string error;
        // A failed render skips the texture step, and either failure aborts, since no timing would
        // mean anything without the atlas.
        if (!artgen::renderAtlas(spec, nullptr, atlas, error) || !texture->initWithImage(atlas.image, error)) {
            std::fprintf(stderr, "bench atlas: %s\n", error.c_str());
            std::abort();
        }
        DNMTextureDrawer::SetShaderProgram(texture);
        platform::safeRelease(DNMSpriteFrameCache::GetInstance()->AddFramesFromDict(atlas.json.c_str()));
        DNMSpriteAnimation* a = DNMSpriteFrameCache::GetInstance()->SpriteAnimationByName(
            platform::String::create("Bench"));
        // Bare pointers, with no reference taken here.
        for (int i = 0; i < a->count(); ++i) frames.push_back(a->FrameAtIndex(i));

        platform::MatrixStack::reset();
        platform::MatrixStack::setMode(platform::MatrixMode::Projection);
        // Same extent as the 960 x 640 context, so one unit is one pixel.
        platform::MatrixStack::load(platform::Mat4::orthographic(0, 960, 0, 640, -1, 1));
        // ModelView stays selected, so the push, transform and pop of each quad leave the
        // projection alone.
        platform::MatrixStack::setMode(platform::MatrixMode::ModelView);
        // The context is new, so state remembered from an earlier one no longer holds; this has to
        // come before blendFunc.
        platform::GLStateCache::invalidate();
        platform::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~Scene() {
        texture->release();
        DNMShaderCache::purgeSharedShaderCache();
    }
};

void BM_FrameOf300AtlasQuads(benchmark::State& state) {
    Scene scene;
    DNMRectangle screenRect;
    DNMVector2 offset;
    int frame = 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < kQuads; ++i) {
            // The sprite shifts by one each frame: quad 23 shows sprite 23, then sprite 0.
            DNMSpriteFrame* f = scene.frames[(i + frame) % scene.frames.size()];
            const DNMRectangle* r = f->getRectangle();
            // What a display object does: its transform, then the quad in
            // texture pixels (points times 2) about its centre.
            screenRect.CreateFrom(r->x * 2, r->y * 2, r->width * 2, r->height * 2);
            // Minus the width in points is minus half the width in pixels: 15 points make a
            // 30-pixel quad starting at -15.
            offset.SetX(-r->width);
            offset.SetY(-r->height);
            platform::MatrixStack::push();
            // A grid of 20 columns by 15 rows; the last quad, 299, lands at (876, 572), still on
            // the surface.
            platform::MatrixStack::translate(float(40 + (i % 20) * 44), float(40 + (i / 20) * 38));
            platform::MatrixStack::rotate(float((i * 7 + frame) % 360), 0, 0, 1);
            platform::MatrixStack::scale(0.5f, 0.5f);
            // Colour and alpha are all 0.8, which suits the premultiplied blend set in Scene.
            DNMTextureDrawer::drawStretchedTextureAtPosition(scene.texture, &screenRect, &offset, 1, 1, i % 5 == 0,
                                                             false, 1, false, {}, false, 0.8f, 0.8f, 0.8f, 0.8f);
            platform::MatrixStack::pop();
        }
        // Waits for the rasterising, which would otherwise fall outside the frame that caused it.
        glFinish();
        ++frame;
    }
    // Rate times iterations, inverted, reads as seconds per quad: a 3 ms frame shows 10 us.
    state.counters["quad"] = benchmark::Counter(double(kQuads), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf300AtlasQuads)->Unit(benchmark::kMicrosecond);

// The CPU side alone: the same 300 quads computed, without GL.
void BM_QuadGeometryOnly(benchmark::State& state) {
    Scene scene;
    DNMRectangle screenRect;
    DNMVector2 offset;
    DNMTextureDrawer::Quad quad;
    for (auto _ : state) {
        for (int i = 0; i < kQuads; ++i) {
            // No frame shift here, so each pass computes the same 300 quads.
            const DNMRectangle* r = scene.frames[i % scene.frames.size()]->getRectangle();
            screenRect.CreateFrom(r->x * 2, r->y * 2, r->width * 2, r->height * 2);
            // Keeps the compiler from discarding a result nobody reads.
            benchmark::DoNotOptimize(DNMTextureDrawer::ComputeQuad(scene.texture, &screenRect, &offset, 1, 1,
                                                                   i % 5 == 0, false, false, {}, false, quad));
        }
    }
    state.counters["quad"] = benchmark::Counter(double(kQuads), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuadGeometryOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

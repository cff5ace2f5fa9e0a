// The scratch-off object on a real GL surface: where a touch lands in the
// mask, what a stamp does to it (edges and corners included), the share of
// scratched texels, and the picture beneath showing through in pixels, also
// after the GL context was recreated.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/display/DNMScratchObject.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "DisplayFixtures.h"
#include "PixelArt.h"
#include "TempDir.h"
#include "TestGl.h"
#include "TestJvm.h"

#include "platform/Primitives.h"
#include "platform/Texture2D.h"
#include "platform/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using dunmere::DNMScratchObject;
using dunmere::DNMTextureCache;
using vqtest::Rgba;

namespace {

constexpr int kW = 64, kH = 48;
constexpr int kMaskW = 32, kMaskH = 16;  // the cover's texture, pixels (16 x 8 points)

struct Scratch : ::testing::Test {
    static vqtest::GlContext* gl;
    static vqtest::TempDir* brushes;

    static void SetUpTestSuite() {
        vqtest::jvm();
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
        vqtest::resetEngine(true);
        brushes = new vqtest::TempDir();
        const std::string docs = vqtest::documentsDir();
        ASSERT_TRUE(vqtest::makeImage(kMaskW, kMaskH, [](unsigned, unsigned) { return vqtest::kWhite; })
                        .savePngFile(docs + "/ScratchCover-hd.png"));
        ASSERT_TRUE(vqtest::makeImage(64, 32, [](unsigned, unsigned) { return vqtest::kWhite; })
                        .savePngFile(docs + "/ScratchAtlas-hd.png"));
        ASSERT_NE(DNMTextureCache::LoadTexture("ScratchCover")->getTexture(), nullptr);
        ASSERT_NE(DNMTextureCache::LoadTexture("ScratchAtlas")->getTexture(), nullptr);
        // Square brushes whose every pixel has the green of the name; red,
        // blue and alpha are other values, so that only green can count.
        writeBrush("Clear3", 3, [](unsigned, unsigned) { return std::uint8_t(0); });
        writeBrush("Clear9", 9, [](unsigned, unsigned) { return std::uint8_t(0); });
        writeBrush("Keep3", 3, [](unsigned, unsigned) { return std::uint8_t(255); });
        writeBrush("Mixed3", 3, [](unsigned x, unsigned y) {
            static const std::uint8_t g[9] = {0xFF, 0x00, 0x0F, 0x3C, 0xF0, 0xAA, 0x55, 0x81, 0x7E};
            return g[y * 3 + x];
        });
        // At standard definition the name without "-hd" is read.
        writeBrush("Keep3", 1, [](unsigned, unsigned) { return std::uint8_t(0); }, "");
    }
    static void TearDownTestSuite() {
        DNMTextureCache::UnloadTexture("ScratchCover");
        DNMTextureCache::UnloadTexture("ScratchAtlas");
        DNMTextureCache::CleanUpTextures();
        platform::TextureCache::shared().removeAllTextures();
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        delete brushes;
        delete gl;
    }

    static void writeBrush(const std::string& name, unsigned size, std::function<std::uint8_t(unsigned, unsigned)> g,
                           const std::string& suffix = "-hd") {
        platform::Image image = vqtest::makeImage(size, size, [&](unsigned x, unsigned y) {
            return Rgba{std::uint8_t(0x5A), g(x, y), std::uint8_t(0xA5), std::uint8_t(255)};
        });
        ASSERT_TRUE(image.savePngFile(brushes->file(name + suffix + ".png")));
    }
    static std::string brush(const std::string& name) { return brushes->file(name); }

    void SetUp() override { vqtest::resetEngine(true); }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // A cover of the whole 32 x 16 texture at (10, 5) points.
    DNMScratchObject* cover(const std::string& brushName, std::uint8_t fill = 255) {
        auto* o = new DNMScratchObject();
        dunmere::DNMTexture2D* t = DNMTextureCache::GetTextureWithName("ScratchCover");
        o->InitializeSimple(0, 0, 16, 8, t);
        o->SetPosition(10, 5);
        o->CreateScratchBitMapWithTexture(t, brushName, fill);
        objects.emplace_back(o);
        return o;
    }
    // The logical point of a mask texel (column, row from the top) of a cover at (10, 5).
    static float xOf(float px) { return 10 + px / 2; }
    static float yOf(float py) { return 5 + (kMaskH - py) / 2; }

    struct Releaser {
        void operator()(DNMScratchObject* o) const { o->release(); }
    };
    std::vector<std::unique_ptr<DNMScratchObject, Releaser>> objects;
};

vqtest::GlContext* Scratch::gl = nullptr;
vqtest::TempDir* Scratch::brushes = nullptr;

// The mask bytes that differ from `fill`, as "column,row" texts.
std::vector<std::string> changed(const DNMScratchObject& o, std::uint8_t fill) {
    std::vector<std::string> out;
    for (int i = 0; i < o.getMaskWidth() * o.getMaskHeight(); ++i)
        if (o.getMask()[std::size_t(i)] != fill)
            out.push_back(std::to_string(i % o.getMaskWidth()) + "," + std::to_string(i / o.getMaskWidth()));
    return out;
}

} // namespace

TEST_F(Scratch, MaskCoversTheTexturePixelsAndStartsFilled) {
    DNMScratchObject* o = cover(brush("Clear3"), 200);
    EXPECT_EQ(o->getMaskWidth(), kMaskW);
    EXPECT_EQ(o->getMaskHeight(), kMaskH);
    EXPECT_FALSE(o->isChanged());
    EXPECT_NE(o->getMaskTexture(), 0u);
    EXPECT_EQ(o->getBrush().width(), 3u);
    EXPECT_FLOAT_EQ(o->GetModifiedPixelPercentage(200), 100);
    EXPECT_FLOAT_EQ(o->GetModifiedPixelPercentage(255), 0);
    EXPECT_FLOAT_EQ(o->GetModifiedPixelPercentage(0), 0);
    EXPECT_EQ(o->GetTextureName(), nullptr);
    EXPECT_EQ(DNMTextureCache::GetTextureWithName("ScratchCover")->getTexture()->shaderProgram(),
              dunmere::DNMShaderCache::sharedShaderCache()->getScratchShader());
}

TEST_F(Scratch, TouchPointsLandOnTheMaskWithInclusiveBounds) {
    struct Case {
        const char* what;
        float x, y;
        std::vector<std::string> cleared;  // with the 3 x 3 clearing brush
    } cases[] = {
        {"top-left texel", xOf(0), yOf(0), {"0,0", "1,0", "0,1", "1,1"}},
        {"right bound px = width", xOf(32), yOf(8), {"31,7", "31,8", "31,9"}},
        {"bottom bound py = height", xOf(16), yOf(16), {"15,15", "16,15", "17,15"}},
        {"past the right bound by half a texel", xOf(32.5f), yOf(8), {}},
        {"past the bottom bound", xOf(16), yOf(16.5f), {}},
        {"left of the cover", xOf(-0.5f), yOf(8), {}},
        {"above the cover", xOf(16), yOf(-0.5f), {}},
    };
    for (const Case& c : cases) {
        DNMScratchObject* o = cover(brush("Clear3"));
        o->Scratch(c.x, c.y, 0);
        EXPECT_EQ(changed(*o, 255), c.cleared) << c.what;
        EXPECT_EQ(o->isChanged(), !c.cleared.empty()) << c.what;
    }
}

TEST_F(Scratch, OffsetsAndDefinitionChangeTheLocalPoint) {
    DNMScratchObject* o = cover(brush("Clear3"));
    dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
    EXPECT_EQ(o->localPoint(12, 7).x, 4);  // offsets from the object doubled
    EXPECT_EQ(o->localPoint(12, 7).y, 12);
    e->setscreenWidthOffset(6);
    e->setscreenHeightOffset(4);
    EXPECT_EQ(o->localPoint(12, 7).x, 1);  // the letterbox offsets halved
    EXPECT_EQ(o->localPoint(12, 7).y, 10);
    e->setscreenWidthOffset(0);
    e->setscreenHeightOffset(0);
    e->setIsHDDisplay(false);
    EXPECT_EQ(o->localPoint(12, 7).x, 2);
    EXPECT_EQ(o->localPoint(12, 7).y, 14);
    // And the brush name without "-hd": Keep3.png is a 1 x 1 clearing brush.
    DNMScratchObject* sd = cover(brush("Keep3"));
    EXPECT_EQ(sd->getBrush().width(), 1u);
}

TEST_F(Scratch, StampsAndTheMaskWithTheBrushGreen) {
    DNMScratchObject* o = cover(brush("Mixed3"), 0xF0);
    o->Scratch(xOf(16), yOf(8), 0);
    const std::uint8_t g[9] = {0xFF, 0x00, 0x0F, 0x3C, 0xF0, 0xAA, 0x55, 0x81, 0x7E};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(o->getMask()[std::size_t((7 + r) * kMaskW + 15 + c)], 0xF0 & g[r * 3 + c]) << r << "," << c;
    EXPECT_EQ(changed(*o, 0xF0).size(), 7u);  // only 0xFF and 0xF0 keep the byte

    DNMScratchObject* keep = cover(brush("Keep3"));
    keep->Scratch(xOf(16), yOf(8), 0);
    EXPECT_TRUE(changed(*keep, 255).empty());
    EXPECT_TRUE(keep->isChanged());  // a complete stamp marks the mask all the same
}

TEST_F(Scratch, StampsAtEveryEdgeAndCornerStayInsideTheirRows) {
    const float points[][2] = {{0, 0}, {32, 0}, {0, 16}, {32, 16}, {16, 0}, {0, 8}, {32, 8}, {16, 16}, {2, 3}, {30, 14}};
    for (const auto& p : points) {
        DNMScratchObject* o = cover(brush("Clear9"));
        o->Scratch(xOf(p[0]), yOf(p[1]), 0);
        // Exactly the 9 x 9 square about the texel, cut to the mask.
        std::vector<std::string> expected;
        for (int r = 0; r < kMaskH; ++r)
            for (int c = 0; c < kMaskW; ++c)
                if (c >= int(p[0]) - 4 && c <= int(p[0]) + 4 && r >= int(p[1]) - 4 && r <= int(p[1]) + 4)
                    expected.push_back(std::to_string(c) + "," + std::to_string(r));
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> got = changed(*o, 255);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << "at " << p[0] << "," << p[1];
    }
}

TEST_F(Scratch, PercentagesCountTheCoverFrameOnly) {
    DNMScratchObject* o = cover(brush("Clear3"));
    o->Scratch(xOf(16), yOf(8), 0);
    EXPECT_FLOAT_EQ(o->GetModifiedPixelPercentage(0), 9 * 100.f / 512);
    EXPECT_FLOAT_EQ(o->GetModifiedPixelPercentage(255), 503 * 100.f / 512);

    // A cover cut from a larger texture: a frame of 16 x 8 points at (8, 4)
    // of a 64 x 32 texture counts its 32 x 16 texels, not the whole mask.
    auto* framed = new DNMScratchObject();
    objects.emplace_back(framed);
    dunmere::DNMTexture2D* atlas = DNMTextureCache::GetTextureWithName("ScratchAtlas");
    framed->InitializeSimple(8, 4, 16, 8, atlas);
    framed->CreateScratchBitMapWithTexture(atlas, brush("Clear3"), 255);
    EXPECT_EQ(framed->getMaskWidth(), 64);
    EXPECT_FLOAT_EQ(framed->GetModifiedPixelPercentage(255), 100);
    const platform::Point inside(20, 12), outside(2, 2);  // mask texels
    for (const platform::Point& at : {inside, outside}) {
        const float x = framed->GetX() + at.x / 2, y = framed->GetY() + (32 - at.y) / 2;
        framed->Scratch(x, y, 0);
    }
    EXPECT_FLOAT_EQ(framed->GetModifiedPixelPercentage(0), 9 * 100.f / 512);
}

TEST_F(Scratch, AMissingBrushIsLoggedOnceAndARoundOneCompletesTheCard) {
    testing::internal::CaptureStderr();
    DNMScratchObject* o = cover(brush("NoSuchBrush"));
    DNMScratchObject* again = cover(brush("NoSuchBrush"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("NoSuchBrush-hd.png"), log.rfind("NoSuchBrush-hd.png")) << log;
    EXPECT_NE(log.find("NoSuchBrush-hd.png"), std::string::npos) << log;
    EXPECT_EQ(again->getBrush().width(), DNMScratchObject::kFallbackBrushSize);
    EXPECT_EQ(o->getBrush().height(), DNMScratchObject::kFallbackBrushSize);
    o->Scratch(xOf(16), yOf(8), 0);
    EXPECT_FLOAT_EQ(o->GetModifiedPixelPercentage(0), 100);  // a 40-texel disc covers the whole cover
}

TEST_F(Scratch, ThePictureBeneathShowsThroughInPixels) {
    DNMScratchObject* o = cover(brush("Clear9"));  // pixels (20, 10) to (52, 26)
    // Texels 12..20 of rows 4..12 from the top: pixels x 32..40, y 13..21.
    auto frame = [&] {
        gl->clear(vqtest::kBlack);
        platform::Primitives::drawSolidRect(platform::Point(0, 0), platform::Point(kW, kH),
                                            platform::Color4F(1, 0, 0, 1));
        o->Draw();
    };
    auto expectScratched = [&](bool scratched, const char* when) {
        EXPECT_EQ(gl->pixel(36, 17), scratched ? vqtest::kRed : vqtest::kWhite) << when;
        EXPECT_EQ(gl->pixel(33, 14), scratched ? vqtest::kRed : vqtest::kWhite) << when;
        EXPECT_EQ(gl->pixel(22, 24), vqtest::kWhite) << when;  // the rest of the cover
        EXPECT_EQ(gl->pixel(50, 11), vqtest::kWhite) << when;
        EXPECT_EQ(gl->pixel(10, 30), vqtest::kRed) << when;    // beside it
        EXPECT_EQ(gl->pixel(36, 8), vqtest::kRed) << when;
    };
    frame();
    expectScratched(false, "before");

    // Hidden: the mask changes, nothing is drawn or uploaded.
    o->SetVisible(false);
    o->Scratch(xOf(16), yOf(8), 0);
    frame();
    EXPECT_TRUE(o->isChanged());
    EXPECT_EQ(gl->pixel(36, 17), vqtest::kRed);
    EXPECT_EQ(gl->pixel(22, 24), vqtest::kRed);
    o->SetVisible(true);
    frame();
    EXPECT_FALSE(o->isChanged());
    expectScratched(true, "shown again");

    // The context goes: textures, programs and the mask texture anew.
    gl->recreate();
    vqtest::useSurface(kW, kH);
    platform::TextureCache::shared().reloadAllTextures();
    DNMTextureCache::ResetShader();
    o->ResetScratchShader();
    frame();
    expectScratched(true, "after the context was recreated");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

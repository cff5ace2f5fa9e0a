// The draw pipeline of the display object on a real GL surface: where the
// quad lands, read back in pixels, for placement, flips, rotation, scale,
// tint, the letterbox, the camera layer, trimmed atlas frames and grid cells.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "DisplayFixtures.h"
#include "PixelArt.h"
#include "TestGl.h"
#include "TestJvm.h"

#include "platform/Primitives.h"
#include "platform/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace dunmere;
using vqtest::Rgba;

namespace {

constexpr int kW = 128, kH = 96;
constexpr Rgba kBlack{0, 0, 0, 255};

// A region of the surface (pixels, bottom-left origin, [x0, x1) x [y0, y1))
// that must show one colour.
struct Region {
    int x0, y0, x1, y1;
    Rgba colour;
};

struct Draw : ::testing::Test {
    static vqtest::GlContext* gl;
    static DNMTexture2D* quad;  // 32 x 16 pixels, 16 x 8 points: the quadrant picture

    static void SetUpTestSuite() {
        vqtest::jvm();
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
        vqtest::resetEngine(true);
        const std::string path = vqtest::documentsDir() + "/DrawQuad-hd.png";
        ASSERT_TRUE(vqtest::quadrantImage(32, 16).savePngFile(path));
        quad = DNMTextureCache::LoadTexture("DrawQuad");
        ASSERT_NE(quad->getTexture(), nullptr);
        // A trimmed frame: the top-right quadrant of the picture, in its place.
        vqtest::addAtlas("DrawQuad-hd.png", {{"DrawTrim/piece.png", 16, 0, 16, 8, 32, 16, 16, 0}});
    }
    static void TearDownTestSuite() {
        DNMTextureCache::UnloadTexture("DrawQuad");
        DNMTextureCache::CleanUpTextures();
        platform::TextureCache::shared().removeAllTextures();
        DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    void SetUp() override {
        vqtest::resetEngine(true);
        o.InitializeSimple(0, 0, 16, 8, quad);
        o.SetPosition(10, 5);  // pixels (20, 10) to (52, 26)
    }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // Draws the object alone on a black surface and checks the regions, and
    // that nothing but `area` pixels were touched.
    void expectDrawn(DNMBasicObject& object, std::initializer_list<Region> regions, int area) {
        gl->clear(kBlack);
        object.Draw();
        const std::vector<Rgba> px = gl->pixels();
        for (const Region& r : regions) {
            // One pixel in from each edge: the texture is sampled linearly.
            EXPECT_EQ(vqtest::countNot(px, kW, r.colour, r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1), 0)
                << "region " << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << " wants " << r.colour
                << ", has " << gl->pixel((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
        }
        EXPECT_EQ(kW * kH - vqtest::countNot(px, kW, kBlack, 0, 0, kW, kH), kW * kH - area) << "pixels drawn";
    }

    vqtest::ProbeObject o;
};

vqtest::GlContext* Draw::gl = nullptr;
DNMTexture2D* Draw::quad = nullptr;

using vqtest::kBlue;
using vqtest::kGreen;
using vqtest::kRed;
using vqtest::kWhite;

} // namespace

TEST_F(Draw, PlacesThePictureAtItsLocationInPixels) {
    expectDrawn(o, {{20, 18, 36, 26, kRed}, {36, 18, 52, 26, kGreen}, {20, 10, 36, 18, kBlue}, {36, 10, 52, 18, kWhite}},
                32 * 16);
    // The draw state it computed: the anchor at the centre, the corner half a picture from it.
    EXPECT_EQ(o.screenPosition()->x, 36);
    EXPECT_EQ(o.screenPosition()->y, 18);
    EXPECT_EQ(o.drawOffset()->x, -16);
    EXPECT_EQ(o.screenRect()->width, 32);
}

TEST_F(Draw, FlipsMirrorThePicture) {
    o.SetFlipHorizontal(true);
    expectDrawn(o, {{20, 18, 36, 26, kGreen}, {36, 18, 52, 26, kRed}, {20, 10, 36, 18, kWhite}}, 32 * 16);
    o.SetFlipHorizontal(false);
    o.SetFlipVertical(true);
    expectDrawn(o, {{20, 18, 36, 26, kBlue}, {20, 10, 36, 18, kRed}, {36, 10, 52, 18, kGreen}}, 32 * 16);
}

TEST_F(Draw, TurnsCounterClockwiseAboutTheRotationCentre) {
    o.SetRotation(90);  // about the middle, (36, 18) in pixels: 16 wide, 32 high
    expectDrawn(o, {{28, 2, 36, 18, kRed}, {28, 18, 36, 34, kGreen}, {36, 2, 44, 18, kBlue}, {36, 18, 44, 34, kWhite}},
                32 * 16);
}

TEST_F(Draw, ScalesAboutTheRotationCentreFromTheLocation) {
    o.SetScalingFactor(2);
    expectDrawn(o, {{20, 26, 52, 42, kRed}, {52, 10, 84, 26, kWhite}}, 64 * 32);
}

TEST_F(Draw, TintAndAlphaArePremultiplied) {
    o.SetColor(1, 0, 0, 0.5f);
    gl->clear(kBlack);
    o.Draw();
    EXPECT_TRUE(vqtest::near(gl->pixel(44, 14), Rgba{128, 0, 0, 255}, 2)) << gl->pixel(44, 14);
    EXPECT_TRUE(vqtest::near(gl->pixel(28, 22), Rgba{128, 0, 0, 255}, 2)) << gl->pixel(28, 22);
    EXPECT_EQ(gl->pixel(44, 22), kBlack) << "green under a red tint";
}

TEST_F(Draw, FollowsTheResolutionAndTheLetterbox) {
    EngineUtils::GetInstance()->setscreenWidthOffset(8);
    EngineUtils::GetInstance()->setscreenHeightOffset(4);
    expectDrawn(o, {{28, 22, 44, 30, kRed}, {44, 14, 60, 22, kWhite}}, 32 * 16);
    vqtest::resetEngine(true);
    EngineUtils::GetInstance()->setResolutionHandler(0.5f);
    expectDrawn(o, {{10, 9, 18, 13, kRed}, {18, 5, 26, 9, kWhite}}, 16 * 8);
}

TEST_F(Draw, CameraLayerFollowsTheCameraAndTheZoom) {
    EngineUtils* e = EngineUtils::GetInstance();
    e->setCameraX(10);
    expectDrawn(o, {{20, 18, 36, 26, kRed}}, 32 * 16);  // layer 0: fixed to the screen
    o.SetObjectLayer(2);  // the camera offset halved: 5 points to the left
    expectDrawn(o, {{10, 18, 26, 26, kRed}, {26, 10, 42, 18, kWhite}}, 32 * 16);
    e->setCameraX(0);
    e->setScreenZoomFactor(2);
    expectDrawn(o, {{40, 36, 72, 52, kRed}, {72, 20, 104, 36, kWhite}}, 64 * 32);
}

TEST_F(Draw, TrimmedAtlasFrameSitsWhereItWasInTheUntrimmedPicture) {
    vqtest::ProbeObject piece;
    piece.LoadFrameWithName(vqtest::str("DrawTrim/piece"));
    ASSERT_NE(piece.GetTextureName(), nullptr);
    piece.SetTexture(DNMTextureCache::GetTextureWithName(piece.GetTextureName()));
    piece.SetPosition(10, 5);
    expectDrawn(piece, {{36, 18, 52, 26, kGreen}}, 16 * 8);
    // Mirrored, the piece moves to the other side of the untrimmed picture.
    vqtest::ProbeObject flipped;
    flipped.SetFlipHorizontal(true);
    flipped.LoadFrameWithName(vqtest::str("DrawTrim/piece"));
    flipped.SetTexture(quad);
    flipped.SetPosition(10, 5);
    expectDrawn(flipped, {{20, 18, 36, 26, kGreen}}, 16 * 8);
}

TEST_F(Draw, GridAnimationShowsOneCellPerDrawnFrame) {
    vqtest::ProbeObject grid;
    grid.InitializeAnimationWithbaseX(0, 0, 8, 4, 0, 4, 1, 2, quad);  // four 8 x 4 cells, two a row
    grid.SetPosition(10, 5);
    for (const Rgba& cell : {kRed, kGreen, kBlue, kWhite, kRed})
        expectDrawn(grid, {{20, 10, 36, 18, cell}}, 16 * 8);
}

TEST_F(Draw, NothingIsDrawnWithoutATextureOrWhenHidden) {
    vqtest::ProbeObject bare;
    bare.InitializeSimple(0, 0, 16, 8, nullptr);
    bare.SetPosition(10, 5);
    expectDrawn(bare, {}, 0);
    DNMTexture2D missing;  // a handle whose file could not be loaded
    bare.SetTexture(&missing);
    expectDrawn(bare, {}, 0);
    o.SetVisible(false);
    expectDrawn(o, {}, 0);
    o.SetVisible(true);
    o.SetAlpha(0);
    expectDrawn(o, {}, 0);
}

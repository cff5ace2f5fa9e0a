// The framework's shader programs and quad drawer on a real GL ES 2.0
// context: quads are drawn into a pbuffer and the pixels read back.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMRectangle.h"

#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/MatrixStack.h"
#include "platform/Texture2D.h"

#include "PixelArt.h"
#include "TestGl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace dunmere;
using platform::Texture2D;
using vqtest::Rgba;

namespace {

// Plain values for tables; the framework's objects are made from them.
struct Rect {
    float x, y, width, height;
};
struct Vec {
    float x, y;
};

struct Framed {
    // The drawer takes pointers to these two, so a Framed must live until the call that uses it
    // returns.
    DNMRectangle rect;
    DNMVector2 at;
    Framed(const Rect& r, const Vec& v) {
        rect.CreateFrom(r.x, r.y, r.width, r.height);
        at.SetX(v.x);
        at.SetY(v.y);
    }
};

bool quadOf(Texture2D* t, const Rect& r, const Vec& v, float sx, float sy, bool fx, bool fy, bool skewed,
            DNMSkewParams skew, bool rotated, DNMTextureDrawer::Quad& q) {
    Framed f(r, v);
    // False when the drawer refuses the rectangle; the tests read `q` only after true.
    return DNMTextureDrawer::ComputeQuad(t, &f.rect, &f.at, sx, sy, fx, fy, skewed, skew, rotated, q);
}

// A texture of the engine from an image, with the framework's program.
struct Tex {
    // Holds the reference that `new` gives, released in the destructor. The constructor uploads,
    // so a GL context must be current before a Tex is made.
    Texture2D* t = new Texture2D();
    explicit Tex(const platform::Image& img) {
        std::string error;
        EXPECT_TRUE(t->initWithImage(img, error)) << error;
        DNMTextureDrawer::SetShaderProgram(t);
    }
    ~Tex() { t->release(); }
};

bool attribEnabled(GLuint i) {
    GLint on = 0;
    // Asks GL itself, not either of the caches, so a test can compare what a cache believes with
    // what is really set.
    glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
    return on != 0;
}

struct DrawerFixture : ::testing::Test {
    // A member, so each test has a fresh surface that outlives both the test's own textures and
    // TearDown.
    vqtest::GlContext gl{64, 64};
    void SetUp() override {
        // The expected values rely on one unit being one pixel, with y growing upward from the
        // bottom left.
        vqtest::pixelSpace(gl.width(), gl.height());
        gl.clear(vqtest::kBlack);
    }
    void TearDown() override {
        DNMShaderCache::purgeSharedShaderCache();  // its programs belong to this context
        // A GL error left by the test body or by the purge fails the test even when its pixels
        // were right.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // The colour reaches the drawer as given, so a caller that wants a translucent tint multiplies
    // red, green and blue by alpha first. Alpha is passed twice, as the plain argument and as the
    // colour's fourth component.
    void draw(Texture2D* t, const Rect& r, const Vec& v, float sx = 1, float sy = 1, bool fx = false,
              bool fy = false, bool rotated = false, float red = 1, float green = 1, float blue = 1,
              float alpha = 1) {
        Framed f(r, v);
        DNMTextureDrawer::drawStretchedTextureAtPosition(t, &f.rect, &f.at, sx, sy, fx, fy, alpha, false, {},
                                                         rotated, red, green, blue, alpha);
    }
    Rgba at(int x, int y) const { return gl.pixel(x, y); }
};

} // namespace

TEST(DNMTextureDrawerGeometry, CornersAndTextureCoordinates) {
    Texture2D* t = new Texture2D();
    // Only the upload needs the context; the quads are computed and never drawn. The texture is
    // released at the end of the test, while the context still exists.
    vqtest::GlContext gl{8, 8};
    std::string error;
    ASSERT_TRUE(t->initWithImage(vqtest::quadrantImage(256, 256), error));
    struct Case {
        const char* name;
        bool flipX, flipY, skewed;
        // The skew rows shorten one edge about its middle. Halving the right edge (32 high) moves
        // its ends in by 8, to 28 and 44; halving the top edge (64 wide) moves its ends in by 16,
        // to 26 and 58.
        DNMSkewParams skew;
        // x and y of the bottom left, bottom right, top left and top right vertices. A 64 x 32
        // frame at (10, 20) spans x 10 to 74 and y 20 to 52; a flip swaps positions between
        // vertices.
        float positions[8];
    } cases[] = {
        {"plain", false, false, false, {}, {10, 20, 74, 20, 10, 52, 74, 52}},
        {"flip x", true, false, false, {}, {74, 20, 10, 20, 74, 52, 10, 52}},
        {"flip y", false, true, false, {}, {10, 52, 74, 52, 10, 20, 74, 20}},
        {"flip both", true, true, false, {}, {74, 52, 10, 52, 74, 20, 10, 20}},
        {"right edge half", false, false, true, {1, 0.5f, 1, 1}, {10, 20, 74, 28, 10, 52, 74, 44}},
        {"top edge half", false, false, true, {1, 1, 1, 0.5f}, {10, 20, 74, 20, 26, 52, 58, 52}},
        {"flips win over skew", true, false, true, {1, 0.5f, 1, 1}, {74, 20, 10, 20, 74, 52, 10, 52}},
    };
    for (const Case& c : cases) {
        DNMTextureDrawer::Quad q;
        ASSERT_TRUE(quadOf(t, {0, 0, 64, 32}, {10, 20}, 1, 1, c.flipX, c.flipY, c.skewed, c.skew, false, q));
        for (int i = 0; i < 4; ++i) {
            // The quad stores x, y, z per vertex and the table only x, y, hence the strides of 3
            // and 2.
            EXPECT_FLOAT_EQ(q.positions[i * 3], c.positions[i * 2]) << c.name << " vertex " << i + 1;
            EXPECT_FLOAT_EQ(q.positions[i * 3 + 1], c.positions[i * 2 + 1]) << c.name << " vertex " << i + 1;
            EXPECT_EQ(q.positions[i * 3 + 2], 0.f);
        }
        // Image rows count downward, so the bottom vertices take v = 32 / 256 = 0.125 and the top
        // ones 0.
        const float tex[8] = {0, 0.125f, 0.25f, 0.125f, 0, 0, 0.25f, 0};  // flips leave them alone
        for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(q.texCoords[i], tex[i]) << c.name;
    }
    // A rotated frame: 64 x 32 upright, stored 32 across and 64 down.
    DNMTextureDrawer::Quad q;
    ASSERT_TRUE(quadOf(t, {16, 8, 64, 32}, {10, 20}, 2, 1, false, false, false, {}, true, q));
    // The horizontal scale of 2 applies to the upright width: 10 + 64 * 2 = 138. The height stays
    // 32.
    const float pos[8] = {10, 20, 138, 20, 10, 52, 138, 52};
    // Going right on screen goes down in the atlas, from row 8 to row 72, and going up on screen
    // goes right, from column 16 to column 48.
    const float tex[8] = {16 / 256.f, 8 / 256.f, 16 / 256.f, 72 / 256.f, 48 / 256.f, 8 / 256.f, 48 / 256.f, 72 / 256.f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(q.positions[i * 3], pos[i * 2]);
        EXPECT_FLOAT_EQ(q.positions[i * 3 + 1], pos[i * 2 + 1]);
    }
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(q.texCoords[i], tex[i]) << i;
    t->release();
}

TEST(DNMTextureDrawerGeometry, RectanglesOutsideTheTextureAreRefused) {
    vqtest::GlContext gl{8, 8};
    Texture2D* t = new Texture2D();
    std::string error;
    ASSERT_TRUE(t->initWithImage(vqtest::quadrantImage(64, 32), error));
    struct Case {
        // The texture is 64 x 32. A frame may end exactly on its border, as 60 + 4 and 30 + 2 do.
        // A rotated frame is measured with its sides swapped: upright 32 x 64 takes 64 across and
        // 32 down and fits, while upright 64 x 32 would need 64 down.
        Rect r;
        bool rotated, inside;
    } cases[] = {
        {{0, 0, 64, 32}, false, true},     {{0, 0, 65, 32}, false, false}, {{-1, 0, 10, 10}, false, false},
        {{60, 30, 4, 2}, false, true},     {{60, 30, 4, 3}, false, false}, {{0, 0, 32, 64}, true, true},
        {{0, 0, 64, 32}, true, false},     {{0, 0, -4, 2}, false, false},
        {{0, 0, std::nanf(""), 2}, false, false}, {{0, 0, 8, INFINITY}, false, false},
    };
    // The NaN row matters because every ordered comparison with NaN is false: a check that only
    // looked for values past the limit would let it through.
    for (const Case& c : cases) {
        DNMTextureDrawer::Quad q;
        EXPECT_EQ(quadOf(t, c.r, {0, 0}, 1, 1, false, false, false, {}, c.rotated, q), c.inside)
            << c.r.x << "," << c.r.y << "," << c.r.width << "," << c.r.height << (c.rotated ? " rotated" : "");
    }
    t->release();
}

TEST_F(DrawerFixture, QuadLandsAtItsPositionAndSize) {
    Tex tex(vqtest::quadrantImage(8, 8));
    draw(tex.t, {0, 0, 8, 8}, {10, 20}, 2, 2);
    // 16 x 16 pixels from (10, 20); the image's top row is drawn at the top.
    EXPECT_EQ(at(14, 32), vqtest::kRed);
    // The quad spans x 10 to 26 and y 20 to 36, so its quadrants meet at (18, 28). The samples lie
    // well away from that seam, where linear filtering mixes colours.
    EXPECT_EQ(at(22, 32), vqtest::kGreen);
    EXPECT_EQ(at(14, 24), vqtest::kBlue);
    EXPECT_EQ(at(22, 24), vqtest::kWhite);
    auto px = gl.pixels();
    EXPECT_EQ(vqtest::countNot(px, 64, vqtest::kBlack, 10, 20, 26, 36), 256);  // all of it drawn
    EXPECT_EQ(vqtest::countNot(px, 64, vqtest::kBlack, 0, 0, 64, 64), 256);    // and nothing else
}

TEST_F(DrawerFixture, FlipsMirrorThePicture) {
    Tex tex(vqtest::quadrantImage(8, 8));
    struct Case {
        // Two opposite corners are enough to tell the orientations apart: unflipped they are red
        // and white, and each row here has a different pair.
        bool fx, fy;
        Rgba topLeft, bottomRight;
    } cases[] = {
        {true, false, vqtest::kGreen, vqtest::kBlue},
        {false, true, vqtest::kBlue, vqtest::kGreen},
        {true, true, vqtest::kWhite, vqtest::kRed},
    };
    for (const Case& c : cases) {
        // Without this, a draw that did nothing would still show the 256 pixels of the case
        // before.
        gl.clear(vqtest::kBlack);
        draw(tex.t, {0, 0, 8, 8}, {10, 20}, 2, 2, c.fx, c.fy);
        EXPECT_EQ(at(14, 32), c.topLeft) << c.fx << c.fy;
        EXPECT_EQ(at(22, 24), c.bottomRight) << c.fx << c.fy;
        EXPECT_EQ(vqtest::countNot(gl.pixels(), 64, vqtest::kBlack, 0, 0, 64, 64), 256);
    }
}

TEST_F(DrawerFixture, RotatedFramesAreDrawnUpright) {
    // The upright frame is 4 x 8 (quadrants); the atlas stores it turned by 90
    // degrees clockwise: 8 across, 4 down, upright (u, v) at (7 - v, u).
    const unsigned w = 4, h = 8;
    // The image is h wide and w high. Stored pixel (x, y) shows upright pixel (y, 7 - x), the
    // inverse of the mapping above: stored (7, 0) is the upright top left.
    platform::Image stored = vqtest::makeImage(h, w, [&](unsigned x, unsigned y) {
        return vqtest::quadrant(y, h - 1 - x, w, h);
    });
    Tex tex(stored);
    // The rectangle gives the upright size, 4 x 8, although the stored image is 8 x 4; the rotated
    // flag makes the drawer swap the sides when it reads the atlas.
    draw(tex.t, Rect{0, 0, w, h}, Vec{10, 10}, 2, 2, false, false, /*rotated=*/true);
    // 8 x 16 pixels from (10, 10).
    EXPECT_EQ(at(12, 22), vqtest::kRed);
    // The quadrants meet at (14, 18), so row 22 lies in the upper half and row 13 in the lower.
    EXPECT_EQ(at(16, 22), vqtest::kGreen);
    EXPECT_EQ(at(12, 13), vqtest::kBlue);
    EXPECT_EQ(at(16, 13), vqtest::kWhite);
    EXPECT_EQ(vqtest::countNot(gl.pixels(), 64, vqtest::kBlack, 0, 0, 64, 64), 8 * 16);
}

TEST_F(DrawerFixture, TheMatrixStackTurnsTheQuad) {
    Tex tex(vqtest::quadrantImage(8, 8));
    // The matrix stack is shared state: without the matching pop, the turn would carry over into
    // later quads.
    platform::MatrixStack::push();
    platform::MatrixStack::translate(32, 32);
    platform::MatrixStack::rotate(90, 0, 0, 1);  // counter-clockwise
    // At scale 2 the quad spans -8 to 8 both ways, so it turns about its own middle. A quarter
    // turn takes (x, y) to (-y, x): the red sample at (-4, 4) goes to (-4, -4) and, moved by 32,
    // lands at (28, 28).
    draw(tex.t, Rect{0, 0, 8, 8}, Vec{-8, -8}, 2, 2);
    platform::MatrixStack::pop();
    EXPECT_EQ(at(28, 28), vqtest::kRed);  // top left turned to bottom left
    EXPECT_EQ(at(28, 36), vqtest::kGreen);
    EXPECT_EQ(at(36, 28), vqtest::kBlue);
    EXPECT_EQ(at(36, 36), vqtest::kWhite);
}

TEST_F(DrawerFixture, TintAndAlphaArePremultiplied) {
    Tex white(vqtest::makeImage(4, 4, [](unsigned, unsigned) { return vqtest::kWhite; }));
    // Tint (1, 0.5, 0) at alpha 0.5, premultiplied, over black.
    draw(white.t, Rect{0, 0, 4, 4}, Vec{0, 0}, 4, 4, false, false, false, 0.5f, 0.25f, 0.f, 0.5f);
    // White times the tint gives 0.5 * 255 = 128 red and 0.25 * 255 = 64 green. Alpha is 0.5 from
    // the quad plus half of the opaque background, so it stays 255. The tolerance covers rounding.
    EXPECT_TRUE(vqtest::near(at(8, 8), Rgba{128, 64, 0, 255})) << at(8, 8);

    // A translucent texel is uploaded premultiplied: half-red over green.
    gl.clear(vqtest::kGreen);
    // Red is stored as 255 * 128 / 255 = 128, and the green behind keeps 255 - 128 = 127. Uploaded
    // without premultiplying, red would come out at full strength.
    Tex half(vqtest::makeImage(4, 4, [](unsigned, unsigned) { return Rgba{255, 0, 0, 128}; }));
    draw(half.t, Rect{0, 0, 4, 4}, Vec{0, 0}, 4, 4);
    EXPECT_TRUE(vqtest::near(at(8, 8), Rgba{128, 127, 0, 255})) << at(8, 8);
}

TEST_F(DrawerFixture, ScratchProgramMasksByTheSecondTexturesAlpha) {
    Tex picture(vqtest::makeImage(8, 8, [](unsigned, unsigned) { return vqtest::kRed; }));
    // The mask: clear on the left half, opaque on the right.
    Tex mask(vqtest::makeImage(8, 8, [](unsigned x, unsigned) { return Rgba{0, 0, 0, std::uint8_t(x < 4 ? 0 : 255)}; }));
    // Green appears in neither texture, so a green pixel means that nothing covered the
    // background.
    gl.clear(vqtest::kGreen);
    Framed f({0, 0, 8, 8}, {0, 0});
    // The mask goes in as a bare GL name, so its Tex must stay alive until the draw is done. At
    // scale 4, x = 4 samples the clear half of the mask and x = 28 the opaque half, both far from
    // the blended seam at 16.
    DNMTextureDrawer::drawScratchStretchedTextureAtPosition(picture.t, &f.rect, &f.at, 4, 4, false, false, 1, false,
                                                            {}, false, 1, 1, 1, 1, mask.t->name());
    // The scratch draw changes the program held by the texture itself, and it stays changed after
    // the call. A normal draw needs SetShaderProgram again, as done below.
    EXPECT_EQ(picture.t->shaderProgram(), DNMShaderCache::sharedShaderCache()->getScratchShader());
    EXPECT_EQ(at(4, 16), vqtest::kGreen);  // masked away
    EXPECT_EQ(at(28, 16), vqtest::kRed);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    // The mask uses a second texture unit. Were that unit left active, later binds meant for unit
    // 0 would go to the wrong one.
    EXPECT_EQ(unit, GL_TEXTURE0);

    // Back to the normal program: the whole picture shows again.
    DNMTextureDrawer::SetShaderProgram(picture.t);
    gl.clear(vqtest::kGreen);
    draw(picture.t, {0, 0, 8, 8}, {0, 0}, 4, 4);
    EXPECT_EQ(at(4, 16), vqtest::kRed);
}

TEST_F(DrawerFixture, NothingIsDrawnWithoutTextureProgramOrValidRectangle) {
    Tex tex(vqtest::quadrantImage(8, 8));
    Texture2D* bare = new Texture2D();  // no GL name, no program
    draw(bare, Rect{0, 0, 8, 8}, Vec{0, 0}, 2, 2);
    draw(nullptr, Rect{0, 0, 8, 8}, Vec{0, 0}, 2, 2);
    // A good texture with a null rectangle and position: the drawer must return before it reads
    // either.
    DNMTextureDrawer::drawStretchedTextureAtPosition(tex.t, nullptr, nullptr, 1, 1, false, false, 1, false, {},
                                                     false, 1, 1, 1, 1);
    // Captured around these two draws alone, so the log shows how a repeated refusal is reported.
    // The rectangle ends at 4 + 8 = 12 on a texture of 8.
    testing::internal::CaptureStderr();
    draw(tex.t, Rect{4, 4, 8, 8}, Vec{0, 0}, 2, 2);  // reaches past the texture
    draw(tex.t, Rect{4, 4, 8, 8}, Vec{0, 0}, 2, 2);
    const std::string log = testing::internal::GetCapturedStderr();
    // Covers all five attempts above, since nothing clears the surface between them.
    EXPECT_EQ(vqtest::countNot(gl.pixels(), 64, vqtest::kBlack, 0, 0, 64, 64), 0);
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
    // The first and last match being the same means the word occurs once; the check before it
    // rules out that both searches found nothing.
    EXPECT_EQ(log.find("refused"), log.rfind("refused")) << "logged once: " << log;
    bare->release();
}

TEST_F(DrawerFixture, EnableCacheSkipsRepeatsAndForgetsOnLoad) {
    DNMShaderCache* cache = DNMShaderCache::sharedShaderCache();
    DNMShaderCache::EnableVertexAtributes(0x07);
    // Bit i of the mask stands for array i, so 0x07 turns on 0, 1 and 2.
    for (GLuint i = 0; i < 6; ++i) EXPECT_EQ(attribEnabled(i), i < 3) << i;
    // This counter moves when the enabled arrays are changed, so an equal value afterwards shows
    // that the repeat was skipped.
    const unsigned generation = platform::GLStateCache::vertexAttribsGeneration();
    DNMShaderCache::EnableVertexAtributes(0x07);
    EXPECT_EQ(platform::GLStateCache::vertexAttribsGeneration(), generation) << "no GL call the second time";

    // Behind the cache's back: it does not notice...
    glDisableVertexAttribArray(0);
    DNMShaderCache::EnableVertexAtributes(0x07);
    EXPECT_FALSE(attribEnabled(0));
    // ...until loading a program forgets arrays 0 to 2.
    cache->LoadShader();
    DNMShaderCache::EnableVertexAtributes(0x07);
    EXPECT_TRUE(attribEnabled(0));

    // The mask is the complete set wanted, not an addition: 0x38 turns on arrays 3 to 5 and must
    // turn 0 to 2 off. The loop runs to 7 to show that bits 6 and 7 had no effect.
    DNMShaderCache::EnableVertexAtributes(0x38 | 0xffc0);  // bits above 5 ignored
    for (GLuint i = 0; i < 8; ++i) EXPECT_EQ(attribEnabled(i), i >= 3 && i < 6) << i;
}

TEST_F(DrawerFixture, EngineArrayChangesDoNotStaleTheCache) {
    // The engine's primitives turn arrays 1 and 2 off through its own cache;
    // the next quad must turn them on again.
    Tex tex(vqtest::quadrantImage(8, 8));
    DNMShaderCache::EnableVertexAtributes(0x07);
    // Leaves only the position array on, while the framework's last request was for all three.
    platform::GLStateCache::enableVertexAttribs(platform::kVertexAttribFlagPosition);
    // Confirms the starting point: without array 1 really off, the checks after the draw would
    // prove nothing.
    EXPECT_FALSE(attribEnabled(1));
    draw(tex.t, {0, 0, 8, 8}, {10, 20}, 2, 2);
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_TRUE(attribEnabled(2));
    EXPECT_EQ(at(14, 32), vqtest::kRed);
    // And the engine's cache hears of the framework's changes.
    DNMShaderCache::EnableVertexAtributes(0x38);
    // The same request as the engine made before. Had its cache not heard of the switch to arrays
    // 3 to 5, it would take this for a repeat, skip it and leave array 0 off.
    platform::GLStateCache::enableVertexAttribs(platform::kVertexAttribFlagPosition);
    EXPECT_TRUE(attribEnabled(0));
}

TEST_F(DrawerFixture, ProgramsUseDisjointAttributesAndReload) {
    DNMShaderCache* cache = DNMShaderCache::sharedShaderCache();
    platform::GLProgram* normal = cache->getShader();
    platform::GLProgram* scratch = cache->getScratchShader();
    // The logs are printed on failure because the location checks below mean nothing for a program
    // that did not link.
    ASSERT_TRUE(normal->isLinked()) << normal->log();
    ASSERT_TRUE(scratch->isLinked()) << scratch->log();
    // The locations match the masks used for the arrays: 0 to 2 for the normal program (0x07) and
    // 3 to 5 for the scratch program (0x38). A shader attribute that moved would read from an
    // array that is not enabled.
    EXPECT_EQ(normal->attribLocation("a_position"), 0);
    EXPECT_EQ(normal->attribLocation("a_texColor"), 1);
    EXPECT_EQ(normal->attribLocation("a_texCoord"), 2);
    EXPECT_EQ(scratch->attribLocation("a_position"), 3);
    EXPECT_EQ(scratch->attribLocation("a_texColor"), 4);
    EXPECT_EQ(scratch->attribLocation("a_texCoord"), 5);
    // GL answers -1 for a uniform that the linked program does not use, so this shows that the
    // mask's sampler takes part in the shader.
    EXPECT_GE(scratch->uniformLocation("u_clearTexture"), 0);
    cache->ReloadShader();
    // The programs are asked for again here; `normal` and `scratch` from before the reload are not
    // used any more.
    EXPECT_TRUE(cache->getShader()->isLinked());
    EXPECT_TRUE(cache->getScratchShader()->isLinked());
    // The fixed locations must survive a rebuild too; left to itself, the linker could number the
    // attributes from 0.
    EXPECT_EQ(cache->getScratchShader()->attribLocation("a_texCoord"), 5);
}

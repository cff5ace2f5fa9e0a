// The engine's GL support on a real GL ES 2.0 context: matrix stack,
// programs and their cache, the state cache, primitives and screenshots.
#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/MatrixStack.h"
#include "platform/Primitives.h"
#include "platform/Screenshot.h"

#include "PixelArt.h"
#include "TempDir.h"
#include "TestGl.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>

using namespace platform;
using vqtest::Rgba;

namespace {

using vqtest::kBlack;
using vqtest::kGreen;
using vqtest::kRed;

// A pixel-exact projection over a surface ((0, 0) bottom left, units of
// pixels), blending off.
void pixelProjection(int w, int h) {
    vqtest::pixelSpace(w, h);
    // With ONE and ZERO the drawn colour replaces what is there, so pixels can be compared
    // exactly. Going through the cache keeps its record in step with GL.
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
}

// Each test gets its own 64 by 64 context. As a member, `gl` exists before SetUp runs and is
// destroyed only after TearDown, so both can make GL calls.
struct GLFixture : ::testing::Test {
    vqtest::GlContext gl{64, 64};
    void SetUp() override {
        Primitives::init();
        pixelProjection(gl.width(), gl.height());
        gl.clear(kBlack);
    }
    // The cache's programs belong to this context: delete them while it lives.
    void TearDown() override {
        ProgramCache::shared().purge();
        // Read after the purge, so an error left by the test body or by deleting the programs
        // fails the test.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
};

// The tolerance is needed because the cosine of 90 degrees in floats is a tiny number, not exactly
// 0.
void expectNear(float a, float b) { EXPECT_NEAR(a, b, 1e-5f); }

} // namespace

// Each call multiplies on the right of the top matrix, giving translate * rotate * scale, so a
// point meets the scale first. The stacks are static, hence the reset.
TEST(MatrixStack, TransformsComposeLastCallFirst) {
    MatrixStack::reset();
    MatrixStack::translate(10, 0);
    MatrixStack::rotate(90, 0, 0, 1);
    MatrixStack::scale(2, 3);
    float x = 1, y = 1, z = 0;
    MatrixStack::top(MatrixMode::ModelView).transformPoint(x, y, z);
    // scale -> (2, 3); rotate 90 ccw -> (-3, 2); translate -> (7, 2)
    expectNear(x, 7);
    expectNear(y, 2);
    expectNear(z, 0);
}

TEST(MatrixStack, RotatesAboutAnyAxis) {
    // The axis, the point to turn, and where it must land after 90 degrees.
    struct Case { float ax, ay, az; float px, py, pz; float ex, ey, ez; };
    const Case cases[] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},    // x axis: y -> z
        {0, 1, 0, 0, 0, 1, 1, 0, 0},    // y axis: z -> x
        {0, 0, 5, 1, 0, 0, 0, 1, 0},    // unnormalised z axis
        {0, 0, 0, 1, 2, 3, 1, 2, 3},    // no axis: unchanged
    };
    for (const auto& c : cases) {
        // The axis (0, 0, 5) must act as a unit vector or the result would be stretched. A zero
        // axis has no length to divide by, so it has to give the identity.
        Mat4 r = Mat4::rotation(90, c.ax, c.ay, c.az);
        float x = c.px, y = c.py, z = c.pz;
        r.transformPoint(x, y, z);
        expectNear(x, c.ex);
        expectNear(y, c.ey);
        expectNear(z, c.ez);
    }
}

TEST(MatrixStack, PushPopKeepsTheStacksApartAndRefusesUnderflow) {
    MatrixStack::reset();
    MatrixStack::push();
    MatrixStack::translate(5, 5);
    // The mode selects which stack later calls change: the translation went to the model-view, and
    // the scale below goes to the projection only.
    MatrixStack::setMode(MatrixMode::Projection);
    MatrixStack::scale(2, 2);
    EXPECT_EQ(MatrixStack::depth(MatrixMode::ModelView), 2u);
    EXPECT_EQ(MatrixStack::depth(MatrixMode::Projection), 1u);
    MatrixStack::pop();  // the projection's last matrix: refused
    EXPECT_EQ(MatrixStack::depth(MatrixMode::Projection), 1u);
    // The refused pop also left the matrix as it was, with its scale of 2.
    EXPECT_EQ(MatrixStack::top(MatrixMode::Projection).m[0], 2);

    float x = 1, y = 1, z = 0;
    // The model-view applies first: (1 + 5) * 2 = 12. The other order would give 1 * 2 + 5 = 7.
    MatrixStack::modelViewProjection().transformPoint(x, y, z);
    expectNear(x, 12);
    expectNear(y, 12);

    MatrixStack::setMode(MatrixMode::ModelView);
    MatrixStack::pop();
    EXPECT_EQ(MatrixStack::depth(MatrixMode::ModelView), 1u);
    // m[12] is the x translation in column-major order. It was 5 in the pushed copy and is 0 again
    // in the matrix below it.
    EXPECT_EQ(MatrixStack::top(MatrixMode::ModelView).m[12], 0);
}

TEST_F(GLFixture, ProgramCompilesLinksAndReportsErrors) {
    GLProgram bad;
    // `nonsense` is undeclared, so the vertex shader fails to compile. The log names the stage,
    // and the program name stays 0.
    EXPECT_FALSE(bad.initWithSources("void main() { gl_Position = nonsense; }", "void main() {}"));
    EXPECT_NE(bad.log().find("vertex shader"), std::string::npos);
    EXPECT_EQ(bad.program(), 0u);

    GLProgram good;
    // Attribute bindings take effect when a program is linked, so they have to be asked for before
    // link().
    good.bindStandardAttributes();
    ASSERT_TRUE(good.initWithSources(
        "attribute vec4 a_position; uniform mat4 u_MVPMatrix; void main() { gl_Position = u_MVPMatrix * a_position; }",
        "precision mediump float; uniform vec4 u_tint; void main() { gl_FragColor = u_tint; }"));
    ASSERT_TRUE(good.link()) << good.log();
    EXPECT_EQ(good.attribLocation(GLProgram::kAttributePosition), GLint(kVertexAttribPosition));
    EXPECT_GE(good.uniformLocation("u_tint"), 0);
    // GL answers -1 for a uniform the program lacks and raises no error, as the check below
    // confirms.
    EXPECT_EQ(good.uniformLocation("u_absent"), -1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLFixture, DefaultProgramsSurviveARecreatedContext) {
    GLProgram* p = ProgramCache::shared().programForKey(kProgramPositionUColor);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isLinked());
    for (const char* key : {kProgramPositionTextureColor, kProgramPositionTexture, kProgramPositionColor})
        EXPECT_TRUE(ProgramCache::shared().programForKey(key)->isLinked()) << key;

    Primitives::drawSolidRect(Point(0, 0), Point(64, 64), Color4F(1, 0, 0, 1));
    EXPECT_EQ(gl.pixel(32, 32), kRed);

    gl.recreate();  // everything GL made so far is gone
    // The cache still remembers names from the lost context. The new one may hand out the same
    // numbers, and a matching name would then be skipped as already in use, so the cache is
    // emptied before anything is rebuilt.
    GLStateCache::invalidate();
    ProgramCache::shared().reloadDefaultShaders();
    Primitives::init();
    pixelProjection(gl.width(), gl.height());
    gl.clear(kBlack);
    // Code that holds a program pointer can keep it across the reload; the object stays and only
    // its GL program is made anew.
    EXPECT_EQ(ProgramCache::shared().programForKey(kProgramPositionUColor), p);  // same object, rebuilt
    EXPECT_TRUE(p->isLinked());
    Primitives::drawSolidRect(Point(0, 0), Point(64, 64), Color4F(0, 1, 0, 1));
    EXPECT_EQ(gl.pixel(32, 32), kGreen);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLFixture, StateCacheSkipsRepeatsUntilInvalidated) {
    GLProgram* p = ProgramCache::shared().programForKey(kProgramPositionColor);
    GLStateCache::useProgram(p->program());
    glUseProgram(0);  // behind the cache's back
    GLStateCache::useProgram(p->program());
    // Starts at -1 so that a query that wrote nothing cannot pass for program 0.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);  // the repeat was skipped
    GLStateCache::invalidate();
    GLStateCache::useProgram(p->program());
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), p->program());

    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    // ONE and ZERO amount to no blending, so the cache turns GL_BLEND off for that pair and on
    // again for the next.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    EXPECT_EQ(src, GL_SRC_ALPHA);
}

TEST_F(GLFixture, PrimitivesDrawWhereAndInTheColourAsked) {
    // A solid fan, clipped to where it lies.
    const Point square[4] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}};
    Primitives::drawSolidPoly(square, 4, Color4F(1, 0, 0, 1));
    auto px = gl.pixels();
    EXPECT_EQ(vqtest::countNot(px, 64, kRed, 8, 8, 24, 24), 0);
    // Pixels are indexed as row * width + column, so this is (4, 4), outside the square's lower
    // left corner.
    EXPECT_EQ(px[4 * 64 + 4], kBlack);
    EXPECT_EQ(px[30 * 64 + 30], kBlack);

    // An outline leaves its inside alone.
    gl.clear(kBlack);
    Primitives::setColor(Color4F(0, 1, 0, 1));
    // The half coordinates run the lines through pixel centres: x = 10.5 is the middle of column
    // 10. On whole numbers they would lie on the border between two pixels.
    Primitives::drawRect(Point(10.5f, 10.5f), Point(40.5f, 40.5f));
    EXPECT_EQ(gl.pixel(10, 25), kGreen);
    EXPECT_EQ(gl.pixel(25, 25), kBlack);

    // Points of a size, lines, and a circle.
    gl.clear(kBlack);
    // A point of size 4 at (50, 50) covers 48 to 52 on both axes, so pixel (49, 49) is inside and
    // (45, 45) is not.
    Primitives::setPointSize(4);
    Primitives::drawPoint(Point(50, 50));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(gl.pixel(50, 50), kGreen);
    EXPECT_EQ(gl.pixel(49, 49), kGreen);
    EXPECT_EQ(gl.pixel(45, 45), kBlack);
    Primitives::drawLine(Point(0, 5.5f), Point(64, 5.5f));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(gl.pixel(33, 5), kGreen);
    // The rightmost point is 32.5 + 10 = 42.5, the middle of column 42. The centre must stay
    // black, so the circle is neither filled nor joined to its middle.
    Primitives::drawCircle(Point(32.5f, 32.5f), 10, 0, 360, false);
    EXPECT_EQ(gl.pixel(42, 32), kGreen);
    EXPECT_EQ(gl.pixel(32, 32), kBlack);

    // Translucent fill blends with what is below under premultiplied blending.
    gl.clear(kBlack);
    GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The colour is already multiplied by its alpha: 0.5 * 1 + 0 * (1 - 0.5) = 0.5, or 127.5 of
    // 255, hence the tolerance of 1. Multiplying by alpha again would give about 64.
    Primitives::drawSolidRect(Point(0, 0), Point(64, 64), Color4F(0.5f, 0, 0, 0.5f));
    Rgba half = gl.pixel(1, 1);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLFixture, PrimitivesFollowTheModelView) {
    MatrixStack::push();
    // Translating before rotating turns the square about its own centre, now at (32, 32). The
    // other order would swing it around the origin.
    MatrixStack::translate(32, 32);
    MatrixStack::rotate(45, 0, 0, 1);
    Primitives::drawSolidRect(Point(-4, -4), Point(4, 4), Color4F(1, 0, 0, 1));
    MatrixStack::pop();
    // A diamond now, |dx| + |dy| <= 5.66 about the centre.
    EXPECT_EQ(gl.pixel(32, 36), kRed);    // beyond the unturned square's top
    // Measured at pixel centres, (35, 35) is 3.5 + 3.5 = 7 away and outside, while (32, 36) is 0.5
    // + 4.5 = 5 away and inside.
    EXPECT_EQ(gl.pixel(35, 35), kBlack);  // inside the unturned square's corner
}

namespace {

// Decodes a PNG into tightly packed RGBA, first row of the file first. A failure returns an empty
// vector; `w` and `h` keep their old values if the header could not be read.
std::vector<Rgba> readPng(const std::string& path, int& w, int& h) {
    png_image image{};
    // libpng's simplified API requires a zeroed image with its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    w = int(image.width);
    h = int(image.height);
    std::vector<Rgba> out(std::size_t(w) * h);
    // A row stride of 0 means rows without padding, which matches `out` at w * h pixels.
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
    return out;
}

} // namespace

// GL's origin is at the bottom left while a PNG starts with its top row, so the rows must be
// turned over on saving. The band at y = 48 to 64 has to come out first in the file.
TEST_F(GLFixture, ScreenshotIsThePngOfTheFramebufferTopRowFirst) {
    Primitives::drawSolidRect(Point(0, 48), Point(64, 64), Color4F(1, 0, 0, 1));  // the top quarter
    vqtest::TempDir dir;
    ASSERT_TRUE(Screenshot::save(dir.file("shot.png"), 64, 64));
    int w = 0, h = 0;
    auto img = readPng(dir.file("shot.png"), w, h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    EXPECT_EQ(img[0], kRed);               // first row of the file: the top
    EXPECT_EQ(img[63 * 64 + 10], kBlack);  // last row: the bottom

    // A zero width is refused, and no file is left behind.
    EXPECT_FALSE(Screenshot::save(dir.file("none.png"), 0, 64));
    EXPECT_FALSE(Screenshot::save(dir.path() + "/no/such/folder/x.png", 64, 64));
    EXPECT_FALSE(vqtest::fileExists(dir.file("none.png")));
}

// A motion tween end to end in the host runner: a sprite plays the packaged
// motion file while a value tween fades it in; screenshots show it where the
// file puts it, as opaque as the two make it.
#include "Command.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Rgb {
    double r, g, b;
};

// The sprite's first frame (#3a6ea5) over the screen's dark red, at `alpha`.
Rgb blended(double alpha) { return {58 * alpha + 128 * (1 - alpha), 110 * alpha, 165 * alpha}; }

void expectPixel(const platform::Image& image, unsigned x, unsigned y, Rgb want, const char* what) {
    const std::uint32_t p = image.pixelAt(x, y);
    EXPECT_NEAR(double(p >> 24), want.r, 4) << what << " at " << x << "," << y;
    EXPECT_NEAR(double((p >> 16) & 0xff), want.g, 4) << what << " at " << x << "," << y;
    EXPECT_NEAR(double((p >> 8) & 0xff), want.b, 4) << what << " at " << x << "," << y;
}

} // namespace

TEST(MotionTweenInTheRunner, TheSpriteGlidesWhereTheFileSaysAndFadesIn) {
    vqtest::TempDir dir;
    // The screen comes after frame 0; frame F shows motion index F and a fade
    // of F / 20. Index F puts the sprite's centre at (100 + 5F, 120) points,
    // (200 + 10F, 400) pixels from the top left; from index 30 at half opacity.
    struct Shot {
        long frame;
        unsigned centreX;
        double alpha;
    } const shots[] = {{5, 250, 0.25}, {15, 350, 0.75}, {30, 500, 0.5}};
    std::string command = std::string(VQ_RUNNER) + " --headless --frames 32 --documents " + dir.file("docs") +
                          " --plugin " + VQ_PLUGIN;
    for (const Shot& s : shots)
        command += " --screenshot " + std::to_string(s.frame) + ":" + dir.file(std::to_string(s.frame) + ".png");
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("TEST: motion screen loaded"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("TEST: motion not loaded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("TEST: faded in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("velqora: clean run"), std::string::npos) << r.out;

    const Rgb background = blended(0);
    for (const Shot& s : shots) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        platform::Image image;
        ASSERT_TRUE(image.initWithPngFile(dir.file(std::to_string(s.frame) + ".png"))) << image.error();
        ASSERT_EQ(image.width(), 960u);
        // The sprite is 96 pixels square: inside it near its top-left and
        // bottom-right corners, clear of the frame's border and its name.
        expectPixel(image, s.centreX - 40, 360, blended(s.alpha), "sprite, top left");
        expectPixel(image, s.centreX + 40, 440, blended(s.alpha), "sprite, bottom right");
        // Just beside it, and where it was ten frames before, the screen shows.
        expectPixel(image, s.centreX - 52, 400, background, "left of the sprite");
        expectPixel(image, s.centreX + 52, 400, background, "right of the sprite");
        expectPixel(image, s.centreX, 340, background, "above the sprite");
        expectPixel(image, s.centreX - 100, 400, background, "where it was");
    }
}

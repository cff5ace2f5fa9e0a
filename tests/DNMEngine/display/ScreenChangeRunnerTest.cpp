// A screen change end to end in the host runner: the game starts, the test
// plugin changes to a red screen and from there to a green one through the
// loading screen; screenshots show the fade, the dark frame and the reveal.
#include "Command.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pixel at (x, y) from the top left, as 0xRRGGBBAA.
std::uint32_t at(const platform::Image& image, unsigned x, unsigned y) { return image.pixelAt(x, y); }

int red(std::uint32_t p) { return int(p >> 24); }
int green(std::uint32_t p) { return int((p >> 16) & 0xff); }

} // namespace

TEST(ScreenChangeInTheRunner, FadesThroughBlackToTheNextScreen) {
    vqtest::TempDir dir;
    // Frames of the second change (the first screen asks for it in frame 62):
    // 62 to 86 darken, 87 is black with an empty stack, 88 adds the second
    // screen, 88 to 112 lighten it.
    struct Shot {
        long frame;
        const char* file;
    };
    const Shot shots[] = {{60, "first.png"}, {74, "fading.png"}, {87, "dark.png"}, {100, "revealing.png"},
                          {112, "revealed.png"}};
    std::string command = std::string(VQ_RUNNER) + " --headless --frames 116 --documents " + dir.file("docs") +
                          " --plugin " + VQ_PLUGIN;
    for (const Shot& s : shots) command += " --screenshot " + std::to_string(s.frame) + ":" + dir.file(s.file);
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::size_t first = r.out.find("TEST: first loaded");
    const std::size_t asks = r.out.find("TEST: first asks for second");
    const std::size_t second = r.out.find("TEST: second loaded");
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_LT(first, asks);
    EXPECT_LT(asks, second);
    EXPECT_NE(r.out.find("velqora: clean run"), std::string::npos) << r.out;

    auto load = [&](const char* file) {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(file))) << file << ": " << image.error();
        EXPECT_EQ(image.width(), 960u);
        return image;
    };
    // A corner, away from the sprite in the middle of the second screen.
    const platform::Image firstShot = load("first.png");
    EXPECT_NEAR(red(at(firstShot, 10, 10)), 128, 2);
    EXPECT_EQ(green(at(firstShot, 10, 10)), 0);

    const platform::Image fading = load("fading.png");  // 13 of 25 steps dark
    EXPECT_NEAR(red(at(fading, 10, 10)), 128 * (1 - 13 / 25.0), 3);

    const platform::Image dark = load("dark.png");
    for (unsigned y = 0; y < dark.height(); y += 7)
        for (unsigned x = 0; x < dark.width(); x += 7) ASSERT_EQ(at(dark, x, y), 0x000000ffu) << x << "," << y;

    const platform::Image revealing = load("revealing.png");  // 13 of 25 steps light
    EXPECT_NEAR(green(at(revealing, 10, 10)), 128 * 13 / 25.0, 3);
    EXPECT_EQ(red(at(revealing, 10, 10)), 0);

    const platform::Image revealed = load("revealed.png");
    EXPECT_NEAR(green(at(revealed, 10, 10)), 128, 2);
    EXPECT_EQ(red(at(revealed, 10, 10)), 0);
    // The sprite of the packaged atlas is drawn over the middle.
    EXPECT_NE(at(revealed, 480, 320), at(revealed, 10, 10));
}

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

// Runs the change with the script given and checks what the player sees.
void expectChangeThroughBlack(const std::string& script) {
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
    if (!script.empty()) {
        vqtest::writeFile(dir.file("script.txt"), script);
        command += " --script " + dir.file("script.txt");
    }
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
    EXPECT_EQ(r.out.find("LoadingScreen.json"), std::string::npos) << "the non-HD art was asked for: " << r.out;

    auto load = [&](const char* file) {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(file))) << file << ": " << image.error();
        EXPECT_EQ(image.width(), 960u);
        EXPECT_EQ(image.height(), 640u);
        return image;
    };
    // Opposite corners, away from the sprite in the middle of the second screen.
    const unsigned corners[2][2] = {{10, 10}, {950, 630}};
    const platform::Image firstShot = load("first.png");
    const platform::Image fading = load("fading.png");  // 13 of 25 steps dark
    const platform::Image revealing = load("revealing.png");  // 13 of 25 steps light
    const platform::Image revealed = load("revealed.png");
    for (const auto& c : corners) {
        SCOPED_TRACE(std::to_string(c[0]) + "," + std::to_string(c[1]));
        EXPECT_NEAR(red(at(firstShot, c[0], c[1])), 128, 2);
        EXPECT_EQ(green(at(firstShot, c[0], c[1])), 0);
        EXPECT_NEAR(red(at(fading, c[0], c[1])), 128 * (1 - 13 / 25.0), 3);
        EXPECT_NEAR(green(at(revealing, c[0], c[1])), 128 * 13 / 25.0, 3);
        EXPECT_EQ(red(at(revealing, c[0], c[1])), 0);
        EXPECT_NEAR(green(at(revealed, c[0], c[1])), 128, 2);
        EXPECT_EQ(red(at(revealed, c[0], c[1])), 0);
    }

    const platform::Image dark = load("dark.png");  // the cover hides the whole surface
    for (unsigned y = 0; y < dark.height(); y += 7)
        for (unsigned x = 0; x < dark.width(); x += 7) ASSERT_EQ(at(dark, x, y), 0x000000ffu) << x << "," << y;

    // The spinner frame of the packaged atlas, 48 points (96 pixels) square,
    // centred on (480, 320): a spinner colour inside its border, the screen's
    // green just outside it.
    const std::uint32_t spinner[] = {0x3a6ea5ff, 0x4a7eb5ff, 0x5a8ec5ff, 0x6a9ed5ff, 0x7aaee5ff};
    const unsigned inside[][2] = {{440, 280}, {520, 280}, {440, 360}, {520, 360}};
    for (const auto& p : inside) {
        const std::uint32_t got = at(revealed, p[0], p[1]);
        bool known = false;
        for (std::uint32_t colour : spinner) known = known || got == colour;
        EXPECT_TRUE(known) << std::hex << got << " at " << std::dec << p[0] << "," << p[1];
    }
    const unsigned outside[][2] = {{428, 320}, {532, 320}, {480, 268}, {480, 372}};
    for (const auto& p : outside) EXPECT_NEAR(green(at(revealed, p[0], p[1])), 128, 2) << p[0] << "," << p[1];
}

} // namespace

TEST(ScreenChangeInTheRunner, FadesThroughBlackToTheNextScreen) {
    expectChangeThroughBlack("");
}

// The home key before the first frame, before the game layer has entered:
// later screen changes still cover the whole surface and show the HD art.
TEST(ScreenChangeInTheRunner, AHomeKeyBeforeTheFirstFrameChangesNothingLater) {
    expectChangeThroughBlack("0 home\n");
}

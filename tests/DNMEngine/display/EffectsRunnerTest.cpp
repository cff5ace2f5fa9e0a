// The effects in the host runner's screenshots: a finger scratches the cover
// open onto the prize, coins and confetti rain and snow falls, also across a
// lost GL context.
#include "Command.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Rgb {
    int r, g, b;
};
Rgb at(const platform::Image& image, unsigned x, unsigned y) {
    const std::uint32_t p = image.pixelAt(x, y);
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
}

// The pixels of [x0, x1) x [y0, y1) (top-left origin) that `pred` picks.
template <class Pred>
int count(const platform::Image& image, unsigned x0, unsigned y0, unsigned x1, unsigned y1, Pred pred) {
    int n = 0;
    for (unsigned y = y0; y < y1; ++y)
        for (unsigned x = x0; x < x1; ++x)
            if (pred(at(image, x, y))) ++n;
    return n;
}

bool gold(Rgb c) { return c.r >= 200 && c.g >= 150 && c.g <= 210 && c.b <= 80; }
bool confettiRed(Rgb c) { return c.r >= 180 && c.g <= 80 && c.b <= 80; }
bool white(Rgb c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; }
bool prize(Rgb c) { return c.r < 20 && c.g > 190 && c.g < 220 && c.b < 20; }

} // namespace

TEST(EffectsInTheRunner, ScratchRainAndSnowShowInScreenshots) {
    vqtest::TempDir dir;
    // The screen is revealed by frame 60. The cover spans pixels 380 to 580
    // across and 270 to 370 down; the finger drags along its middle row.
    std::string script;
    script += "70 down 1 400 320\n";
    for (int i = 1; i <= 8; ++i) script += std::to_string(70 + i) + " move 1 " + std::to_string(400 + 20 * i) + " 320\n";
    script += "79 up 1 560 320\n";
    // Away and back, the GL context lost meanwhile, as a phone does it.
    script += "98 background\n100 lose-context\n102 foreground\n";
    vqtest::writeFile(dir.file("script.txt"), script);
    const std::string command = std::string(VQ_RUNNER) + " --headless --frames 130 --documents " + dir.file("docs") +
                                " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt") +
                                " --screenshot 95:" + dir.file("before.png") + " --screenshot 125:" +
                                dir.file("after.png");
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_NE(r.out.find("TEST: effects loaded"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("cannot read"), std::string::npos) << r.out;
    const std::size_t scratched = r.out.find("TEST: scratched ");
    ASSERT_NE(scratched, std::string::npos) << r.out;
    const double share = std::stod(r.out.substr(scratched + 16));
    EXPECT_GT(share, 10);
    EXPECT_LT(share, 60);

    for (const char* file : {"before.png", "after.png"}) {
        platform::Image shot;
        ASSERT_TRUE(shot.initWithPngFile(dir.file(file))) << file;
        ASSERT_EQ(shot.width(), 960u);
        // Scratched open along the drag: the green prize shows there, and the
        // rest of the cover is still silver (coins may fall across either).
        // The strip shows the prize wherever no falling particle covers it.
        const auto isSilver = [](Rgb c) {
            return c.r >= 180 && c.r <= 200 && c.g >= 180 && c.g <= 200 && c.b >= 180 && c.b <= 200;
        };
        const auto overPrize = [](Rgb c) { return prize(c) || gold(c) || confettiRed(c) || white(c); };
        EXPECT_GT(count(shot, 410, 310, 550, 330, prize), 140 * 20 / 3) << file;
        EXPECT_GT(count(shot, 410, 310, 550, 330, overPrize), 140 * 20 * 3 / 4) << file;
        EXPECT_LT(count(shot, 410, 310, 550, 330, isSilver), 140 * 20 / 20) << file;
        const int silver = count(shot, 380, 272, 580, 285, isSilver);
        EXPECT_GT(silver, 200 * 13 / 2) << file;
        EXPECT_EQ(count(shot, 380, 272, 580, 285, prize), 0) << file;
        // Coins, confetti and snow over the dark blue.
        EXPECT_GT(count(shot, 0, 0, 960, 640, gold), 400) << file;
        EXPECT_GT(count(shot, 0, 0, 960, 640, confettiRed), 20) << file;
        EXPECT_GT(count(shot, 0, 0, 960, 640, white), 100) << file;
        const int background = count(shot, 0, 0, 960, 640, [](Rgb c) { return c.r == 0 && c.g == 0 && c.b > 60; });
        EXPECT_GT(background, 960 * 640 / 2) << file;
    }
}

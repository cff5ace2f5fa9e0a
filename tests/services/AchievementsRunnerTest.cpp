// The achievement screens in the host runner's screenshots: "a_21" announced
// with its icon on the glow, its title and the Awesome button, which closes
// it; then the list, the earned row in full colour and the others greyed,
// a drag that moves the rows, and nothing drawn outside the list's window.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using vqtest::Rgb;
using vqtest::at;
using vqtest::is;

// Pixels of the design rectangle whose channels all pass the test.
template <class F>
int countWhere(const platform::Image& image, float x0, float y0, float x1, float y1, F f) {
    int n = 0;
    for (float y = y0; y < y1; y += 0.5f)
        for (float x = x0; x < x1; x += 0.5f) n += f(at(image, x, y)) ? 1 : 0;
    return n;
}

} // namespace

TEST(AchievementsInTheRunner, TheAnnouncementThenTheList) {
    vqtest::TempDir dir;
    // Awesome spans (180, 30) to (300, 70) of the design: tapped at (240, 45).
    // The drag: ten moves of 10 points up from (300, 120); shot before it lifts.
    std::string script = "40 tap 480 550\n100 down 1 600 400\n";
    for (int i = 1; i <= 10; ++i) script += std::to_string(100 + i) + " move 1 600 " + std::to_string(400 - 20 * i) + "\n";
    script += "115 up 1 600 200\n";
    vqtest::writeFile(dir.file("script.txt"), script);
    std::string command = std::string(VQ_RUNNER) + " --headless --frames 118 --documents " + dir.file("docs") +
                          " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt");
    const char* shots[] = {"30", "95", "112"};
    for (const char* frame : shots) command += std::string(" --screenshot ") + frame + ":" + dir.file(frame) + ".png";
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::size_t shown = r.out.find("TEST: announcement shown");
    const std::size_t closed = r.out.find("TEST: announcement closed");
    ASSERT_NE(shown, std::string::npos) << r.out;
    ASSERT_NE(closed, std::string::npos) << r.out;
    EXPECT_LT(shown, closed);
    EXPECT_NE(r.out.find("TEST: list shown"), std::string::npos) << r.out;

    auto shot = [&](const char* frame) {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(std::string(frame) + ".png"))) << frame;
        return image;
    };
    // The announcement: the icon's colour at the glow's centre, the glow
    // around it, the Awesome button, and the title's light ink.
    const platform::Image announced = shot("30");
    EXPECT_TRUE(is(at(announced, 240, 160), 0x20, 0xc0, 0xa0)) << "a_21's icon";
    EXPECT_TRUE(is(at(announced, 240, 212), 0xf0, 0xd0, 0x60)) << "the glow";
    EXPECT_TRUE(is(at(announced, 240, 45), 0x30, 0xa0, 0x40)) << "Awesome";
    EXPECT_GT(countWhere(announced, 15, 250, 465, 280, [](Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; }), 40)
        << "the title's ink";

    // The list: the earned row (a_1) in full colour, the next (a_2) greyed at
    // 0.6 and alpha 0.7 over the row's placeholder.
    const platform::Image list = shot("95");
    EXPECT_TRUE(is(at(list, 42, 241), 0xe0, 0x40, 0x40)) << "a_1 earned, in its own colour";
    EXPECT_TRUE(is(at(list, 42, 111), 0xe0 * 42 / 100 + 0x70 * 3 / 10, 0x80 * 42 / 100 + 0x70 * 3 / 10,
                   0x40 * 42 / 100 + 0x70 * 3 / 10, 8))
        << "a_2 greyed";
    EXPECT_TRUE(is(at(list, 400, 200), 0xc8, 0xb8, 0x90)) << "row 0's holder";
    EXPECT_TRUE(is(at(list, 430, 300), 0xe8, 0xdc, 0xc0)) << "the background above the rows";
    EXPECT_GT(countWhere(list, 148, 282, 398, 312, [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; }), 40)
        << "the title's dark ink";

    // Dragged 100 points up: row 0's holder reaches past the window's top,
    // where nothing of it shows; row 1's greyed icon has moved up with it.
    const platform::Image dragged = shot("112");
    EXPECT_TRUE(is(at(dragged, 430, 260), 0xc8, 0xb8, 0x90)) << "row 0's holder inside the window";
    EXPECT_TRUE(is(at(dragged, 430, 300), 0xe8, 0xdc, 0xc0)) << "clipped above the window";
    EXPECT_TRUE(is(at(dragged, 75, 300), 0xe8, 0xdc, 0xc0)) << "row 0's icon clipped";
    EXPECT_TRUE(is(at(dragged, 42, 211), 0xe0 * 42 / 100 + 0x70 * 3 / 10, 0x80 * 42 / 100 + 0x70 * 3 / 10,
                   0x40 * 42 / 100 + 0x70 * 3 / 10, 8))
        << "a_2 moved up";
    EXPECT_TRUE(is(at(dragged, 430, 5), 0xe8, 0xdc, 0xc0)) << "clipped below the window";
}

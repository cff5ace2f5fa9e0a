// The table's pieces in the host runner's screenshots: the pay table's lit
// row and column highlight, a card before, during and after it turns over
// and once held, and a button's pressed frame.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using vqtest::Rgb;
using vqtest::at;
using vqtest::countIn;
using vqtest::is;
using vqtest::near;

TEST(TablePiecesInTheRunner, ShowTheirStatesInScreenshots) {
    vqtest::TempDir dir;
    // The button's card lies from (313, 20) to (369, 98) of the design (its
    // frames are cut from an 82-point-wide place from (300, 20)): pixels 626
    // to 738 across and 444 to 600 down.
    vqtest::writeFile(dir.file("script.txt"), "70 down 1 656 522\n75 up 1 656 522\n");
    std::string command = std::string(VQ_RUNNER) + " --headless --frames 80 --documents " + dir.file("docs") +
                          " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt");
    const char* shots[] = {"3", "10", "24", "45", "64", "72", "78"};
    for (const char* frame : shots) command += std::string(" --screenshot ") + frame + ":" + dir.file(frame) + ".png";
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_NE(r.out.find("TEST: table pieces loaded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("TEST: card held 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("TEST: button clicked"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not found"), std::string::npos) << r.out;

    auto shot = [&](const char* frame) {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(std::string(frame) + ".png"))) << frame;
        return image;
    };
    // Places: the card's middle (the back's colour, the face's large pip),
    // its face at the top away from its corner, the red rank's corner, the
    // held marker, the button's middle and top, the column highlight, the
    // fifth row's glow. The card lies from (113, 20) to (169, 98), cut from
    // the middle of its place from (100, 20); the upright rank from the
    // top-left corner of its place from (136, 76): (151, 137) to (167, 152).
    const float middleX = 143, middleY = 59, faceX = 141, faceY = 92, heldX = 104, heldY = 143;  // 2 right of the middle, off the back's pattern
    const vqtest::Box glyph{151, 137, 167, 152};
    // The column highlights lie over their columns, translucent (alpha 0x60).
    const float buttonX = 343, buttonY = 59, buttonTopY = 92, column1X = 160, column3X = 286, columnY = 190,
                glowX = 138, glowY = 266;
    auto highlight = [](int c) { return c * 0x60 / 255; };
    auto red = [](Rgb c) { return near(c, 0xd0, 0x1c, 0x1c, 30); };

    const platform::Image start = shot("3");
    EXPECT_TRUE(is(at(start, middleX, middleY), 0x30, 0x50, 0xa0)) << "the back";
    EXPECT_TRUE(is(at(start, column1X, columnY), highlight(0x20), highlight(0x60), highlight(0xe0))) << "column 1";
    EXPECT_TRUE(is(at(start, column3X, columnY), 0, 0, 0)) << "column 3 not chosen";
    EXPECT_TRUE(is(at(start, glowX, glowY), 0, 0, 0)) << "no row lit";
    EXPECT_TRUE(is(at(start, heldX, heldY), 0, 0, 0)) << "not held";

    const platform::Image lit = shot("10");
    EXPECT_TRUE(is(at(lit, column3X, columnY), highlight(0x20), highlight(0xe0), highlight(0xa0))) << "column 3";
    EXPECT_TRUE(is(at(lit, column1X, columnY), 0, 0, 0)) << "column 1 no longer";
    const Rgb glow = at(lit, glowX, glowY);
    EXPECT_GT(glow.r, 0x80);
    EXPECT_LE(glow.r, 0xc0 + 6) << "the glow is drawn at most opaque";
    EXPECT_LT(glow.g, 0x30);
    EXPECT_TRUE(is(at(lit, glowX, glowY + 13), 0, 0, 0)) << "the row above stays dark";

    const platform::Image turning = shot("24");
    const Rgb flip = at(turning, middleX, middleY);
    EXPECT_FALSE(near(at(turning, faceX, faceY), 0xfc, 0xfc, 0xf8)) << "the face is not shown while it turns";
    EXPECT_EQ(countIn(turning, glyph, red), 0) << "no glyph while it turns";
    EXPECT_GT(flip.b, 0x90) << "a frame of the turning card";

    const platform::Image face = shot("45");
    EXPECT_TRUE(is(at(face, faceX, faceY), 0xfc, 0xfc, 0xf8)) << "the white face";
    EXPECT_TRUE(is(at(face, middleX, middleY), 0xd0, 0x1c, 0x1c)) << "the diamond's large pip";
    EXPECT_GT(countIn(face, glyph, red), 20) << "a red glyph";
    EXPECT_TRUE(is(at(face, heldX, heldY), 0, 0, 0));

    const platform::Image held = shot("64");
    EXPECT_TRUE(is(at(held, heldX, heldY), 0xf0, 0xe0, 0x20)) << "the held marker";
    EXPECT_TRUE(is(at(held, faceX, faceY), 0xfc, 0xfc, 0xf8));

    EXPECT_TRUE(is(at(shot("64"), buttonX, buttonY), 0x30, 0x50, 0xa0)) << "the button at rest";
    EXPECT_TRUE(is(at(shot("72"), buttonX, buttonTopY), 0xfc, 0xfc, 0xf8)) << "pressed";
    EXPECT_FALSE(near(at(shot("72"), buttonX, buttonY), 0x30, 0x50, 0xa0)) << "pressed";
    EXPECT_TRUE(is(at(shot("78"), buttonX, buttonY), 0x30, 0x50, 0xa0)) << "released";
}

// The more-games carousel in the host runner, from the menu's button: the
// screenshots show three tiles in view after the opening step, a drag that
// steps and settles one tile over, pressed and released buttons; the calls
// file holds the one store page a tap opened; the probe reports where the
// strip rested, that a second request opened nothing, and the closings.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::at;
using vqtest::is;

// Colours of the art (assets/atlases.manifest, assets/pictures.manifest).
struct Colour {
    int r, g, b;
};
constexpr Colour kPanel{0xd8, 0xe4, 0xf0}, kTile{0xfb, 0xf3, 0xdc};
constexpr Colour kTileButton{0x2f, 0x7f, 0xd0}, kTileButtonHeld{0x17, 0x3f, 0x68};
constexpr Colour kClose{0xc8, 0x38, 0x38}, kCloseHeld{0x64, 0x1c, 0x1c};
constexpr Colour kMenuButton{0x60, 0x70, 0x80};  // the menu's More Games button (at (12, 10), below its caption)
constexpr Colour kIcons[] = {{0xe0, 0x48, 0x48}, {0x3c, 0xae, 0x4c}, {0x46, 0x62, 0xdc}, {0xe0, 0xa4, 0x24},
                             {0xa4, 0x44, 0xc4}};

::testing::AssertionResult is(const platform::Image& image, float x, float y, Colour c) {
    return vqtest::is(at(image, x, y), c.r, c.g, c.b);
}

// The tiles' left edges in view (design), the strip at rest: 15, 170, 325.
constexpr float kSlots[] = {15, 170, 325};

// Game `game` shown in slot `slot`: the tile's margin, its icon's lower-left corner, its button.
::testing::AssertionResult showsGame(const platform::Image& image, int slot, int game) {
    const float x = kSlots[slot];
    if (auto r = is(image, x + 5, 150, kTile); !r) return r << " (the tile of slot " << slot << ")";
    if (auto r = is(image, x + 41, 132, kIcons[game]); !r) return r << " (the icon of game " << game << ")";
    if (auto r = is(image, x + 4, 24, kTileButton); !r) return r << " (the button of slot " << slot << ")";
    return ::testing::AssertionSuccess();
}

// Surface pixels (top left) of the places tapped.
const char* const kMoreGames = "86 588";  // the menu's button
const char* const kClosePoint = "914 46";  // the pop-up's close button (457, 297)

} // namespace

TEST(MoreGamesInTheRunner, FromTheMenuThroughTheCarouselAndBack) {
    vqtest::TempDir dir;
    const std::string script = std::string() +
        "1100 back\n"                         // the first-time question
        "1120 tap " + kMoreGames + "\n" +     // opens, index 1
        // A drag from the middle tile's text: 40 points left steps to index
        // 2; at 150 points neither neighbour is within 129: it stays there.
        "1250 down 1 480 440\n"
        "1252 move 1 400 440\n"
        "1254 move 1 180 440\n"
        "1256 up 1 180 440\n"
        "1350 tap 480 560\n"                  // game 3's button: its page
        "1380 tap 790 560\n"                  // game 4: "COMING SOON"
        // From game 2's button, 40 points right (a step right) and back
        // (a step left), released on the same button: nothing opens.
        "1400 down 1 170 560\n"
        "1402 move 1 250 560\n"
        "1404 move 1 170 560\n"
        "1406 up 1 170 560\n"
        // Close pressed, slid off downwards, released off it: it stays.
        "1450 down 1 " + kClosePoint + "\n" +
        "1452 move 1 914 200\n"
        "1454 up 1 914 200\n"
        "1500 back\n"                         // closes
        "1540 tap " + kMoreGames + "\n" +     // opens anew
        "1640 tap " + kClosePoint + "\n";     // closes
    vqtest::writeFile(dir.file("script.txt"), script);
    const std::vector<int> frames = {1119, 1200, 1255, 1330, 1350, 1380, 1401, 1403, 1450, 1453, 1490, 1520, 1590, 1660};
    std::string command = "VELQORA_SERVER_DATA_FOLDER=" + dir.file("server") + " " + VQ_RUNNER +
                          " --headless --frames 1680 --documents " + dir.file("docs") + " --plugin " + VQ_PLUGIN +
                          " --script " + dir.file("script.txt") + " --calls " + dir.file("calls.txt");
    for (int f : frames) command += " --screenshot " + std::to_string(f) + ":" + dir.file(std::to_string(f) + ".png");
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("not found"), std::string::npos) << "every frame and picture is there";

    std::vector<std::string> tests;
    {
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (std::size_t at = line.find("TEST: "); at != std::string::npos) tests.push_back(line.substr(at + 6));
    }
    EXPECT_EQ(tests, (std::vector<std::string>{
                         "opened with 5 tiles", "again: 1 pop-ups", "rest at 1, x -140", "rest at 2, x -295",
                         "closed",  // back
                         "opened with 5 tiles", "again: 1 pop-ups", "rest at 1, x -140",
                         "closed",  // the close button
                     }));
    std::vector<std::string> opened;
    {
        std::istringstream lines(vqtest::readFile(dir.file("calls.txt")));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("MiscManager.OpenURL", 0) == 0) opened.push_back(line);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"MiscManager.OpenURL\thttps://store.velqora.invalid/games/wendlecoast-slots"})
        << "one page, the tapped game's: not the coming one, not the swipe's";

    auto shot = [&](int frame) {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(std::to_string(frame) + ".png"))) << frame;
        return image;
    };
    EXPECT_TRUE(is(shot(1119), 12, 10, kMenuButton)) << "the menu";

    // Opened one step: games 1 to 3 in view, the panel between and beside them.
    const platform::Image opening = shot(1200);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(showsGame(opening, slot, slot + 1)) << slot;
    for (float x : {12.f, 162.f, 317.f, 468.f}) EXPECT_TRUE(is(opening, x, 150, kPanel)) << x;
    EXPECT_TRUE(is(opening, 240, 262, kPanel)) << "above the tiles";
    EXPECT_TRUE(is(opening, 445, 285, kClose));
    EXPECT_TRUE(vqtest::is(at(opening, 3, 3), 4, 17, 12, 4)) << "the menu dimmed at 0.7 beside the panel";

    // Mid-drag the strip follows the finger, 150 points from index 1: 5 short of index 2.
    const platform::Image dragging = shot(1255);
    EXPECT_TRUE(is(dragging, 17, 150, kPanel)) << "the first tile begins at 20";
    EXPECT_TRUE(is(dragging, 22, 150, kTile));
    // Settled one tile over: games 2 to 4.
    const platform::Image settled = shot(1330);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(showsGame(settled, slot, slot + 2)) << slot;

    EXPECT_TRUE(is(shot(1350), 174, 24, kTileButtonHeld)) << "game 3's button pressed";
    EXPECT_TRUE(is(shot(1380), 329, 24, kTileButton)) << "the coming game's button takes no press";
    EXPECT_TRUE(is(shot(1401), 19, 24, kTileButtonHeld)) << "game 2's button pressed";
    const platform::Image swiped = shot(1403);
    EXPECT_TRUE(is(swiped, 59, 24, kTileButton)) << "the step let the press go; the strip 40 points right";
    EXPECT_TRUE(is(swiped, 57, 150, kTile));

    EXPECT_TRUE(is(shot(1450), 445, 285, kCloseHeld));
    EXPECT_TRUE(is(shot(1453), 445, 285, kClose)) << "slid off: released";
    const platform::Image stayed = shot(1490);
    EXPECT_TRUE(is(stayed, 240, 262, kPanel)) << "released off the close button: it stays";
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(showsGame(stayed, slot, slot + 2)) << slot;

    EXPECT_TRUE(is(shot(1520), 12, 10, kMenuButton)) << "back: the menu again, undimmed";
    EXPECT_TRUE(showsGame(shot(1590), 0, 1)) << "opened anew, one step in";
    EXPECT_TRUE(is(shot(1660), 12, 10, kMenuButton)) << "closed";
}

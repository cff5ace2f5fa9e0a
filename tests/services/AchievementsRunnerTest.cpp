// The achievement screens in the host runner's screenshots, reached as a
// player reaches them after a real start-up (whose menu downloads the
// server's icon bundle): a first Jacks or Better win earns "a_21", whose
// announcement shows its downloaded icon on the glow, its title and the
// Awesome button, which closes it; then the menu's list, the earned row in
// full colour and the others greyed, drags that move the rows to the last
// one, and nothing drawn outside the list's window.
#include "DesignPixels.h"
#include "ProbedRun.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vqtest::Rgb;
using vqtest::at;
using vqtest::is;
using vqtest::tapAt;
using vqtest::touchAt;

// Pixels of the design rectangle whose channels all pass the test.
template <class F>
int countWhere(const platform::Image& image, float x0, float y0, float x1, float y1, F f) {
    int n = 0;
    for (float y = y0; y < y1; y += 0.5f)
        for (float x = x0; x < x1; x += 0.5f) n += f(at(image, x, y)) ? 1 : 0;
    return n;
}

// A vertical drag at x 300 from design y `y0`: `moves` moves of 10 points up
// and one of 1 point, so that the list does not glide on after the lift.
std::string dragUp(long frame, float y0, int moves) {
    std::string s = touchAt(frame, "down", 300, y0);
    float y = y0;
    for (int i = 1; i <= moves; ++i) s += touchAt(frame + i, "move", 300, y += 10);
    s += touchAt(frame + moves + 1, "move", 300, y += 1);
    return s + touchAt(frame + moves + 2, "up", 300, y);
}

// The downloaded icons' colours (host/server/achievements.manifest), and one
// not earned: 0.6 of its colour at alpha 0.7 over the row's placeholder (#707070).
const Rgb kIcon1{0xc0, 0x8a, 0x2a}, kIcon2{0x2a, 0x8a, 0xc0}, kIcon20{0xe0, 0x60, 0x20}, kIcon21{0x20, 0x60, 0xe0};
::testing::AssertionResult greyed(Rgb got, Rgb icon) {
    auto grey = [](int c) { return c * 42 / 100 + 0x70 * 3 / 10; };
    return is(got, grey(icon.r), grey(icon.g), grey(icon.b), 8);
}

} // namespace

TEST(AchievementsInTheRunner, AFirstJacksOrBetterWinIsAnnouncedAndListed) {
    vqtest::ProbedRun run;
    // No to the first-time question; Jacks or Better; New Hand, the second
    // card held, the draw: with this seed a pair of kings, the first win.
    run.setEnv("VQ_PROBE_SEEDS", "9");
    const long t = 1640;
    std::string script = tapAt(1600, 300, 95) + tapAt(t, 160, 158);
    script += tapAt(t + 100, 432, 14) + tapAt(t + 130, 127, 150) + tapAt(t + 150, 432, 14);
    script += tapAt(t + 300, 240, 45);  // Awesome, which spans (180, 30) to (300, 70)
    script += tapAt(t + 340, 43, 14);   // the table's Main Menu
    script += tapAt(t + 500, 437, 100); // the menu's achievements
    // One drag of 101 points (shot before it lifts), then six of 241 to the
    // list's end and past it.
    const long list = t + 560;
    script += dragUp(list, 120, 10);
    for (int i = 0; i < 6; ++i) script += dragUp(list + 20 + 40 * i, 40, 24);
    const long announced = t + 195, closed = t + 320, shown = t + 540, dragged = list + 11, end = list + 280;
    ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, end + 10, script, {announced, closed, shown, dragged, end}));

    const vqtest::ProbedRun::Top* announcement = run.topFrom("vqr::AchievementDisplayScreen");
    ASSERT_TRUE(announcement && announcement->frame < announced) << run.out();
    ASSERT_NE(run.out().find("Current Hand Name jacksOrbetter_one_pair "), std::string::npos) << run.out();
    const vqtest::ProbedRun::Top* back = run.topFrom("vqr::GamePlayScreen", announcement->frame);
    ASSERT_TRUE(back && back->frame > t + 300 && back->frame < closed) << "Awesome closes it\n" << run.out();
    const vqtest::ProbedRun::Top* opened = run.topFrom("vqr::AchievementPopupScreen");
    ASSERT_TRUE(opened && opened->frame < shown) << run.out();
    EXPECT_NE(run.defaultsText().find("\"achievementDictionary\":{\"a_21\":1}"), std::string::npos) << run.defaultsText();

    // The announcement: the downloaded icon's colour at the glow's centre,
    // the glow around it, the Awesome button, and the title's light ink.
    const platform::Image a = run.shot(announced);
    EXPECT_TRUE(is(at(a, 240, 160), kIcon21.r, kIcon21.g, kIcon21.b)) << "a_21's icon";
    EXPECT_TRUE(is(at(a, 240, 212), 0xf0, 0xd0, 0x60)) << "the glow";
    EXPECT_TRUE(is(at(a, 184, 34), 0x30, 0xa0, 0x40)) << "Awesome, beside its caption";
    EXPECT_GT(countWhere(a, 15, 250, 465, 280, [](Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; }), 40)
        << "the title's ink";
    // Closed: the table's third card (its white face above the large pip)
    // where the icon was, the wood (its grain within 20) where Awesome was.
    const platform::Image c = run.shot(closed);
    EXPECT_TRUE(is(at(c, 240, 160), 0xfc, 0xfc, 0xf8)) << "the table again";
    EXPECT_TRUE(is(at(c, 240, 45), 0x5a, 0x34, 0x18, 20)) << "no Awesome";

    // The list: a_1 and a_2, not earned, greyed over the rows' holders, the
    // background above the rows and the title's dark ink.
    const platform::Image l = run.shot(shown);
    EXPECT_TRUE(greyed(at(l, 50, 190), kIcon1)) << "a_1 greyed";
    EXPECT_TRUE(greyed(at(l, 50, 60), kIcon2)) << "a_2 greyed";
    EXPECT_TRUE(is(at(l, 400, 200), 0xc8, 0xb8, 0x90)) << "row 0's holder";
    EXPECT_TRUE(is(at(l, 430, 300), 0xe8, 0xdc, 0xc0)) << "the background above the rows";
    EXPECT_GT(countWhere(l, 148, 282, 398, 312, [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; }), 40)
        << "the title's dark ink";

    // Dragged 100 points up: row 0's holder reaches past the window's top,
    // where nothing of it shows; row 1's icon has moved up with it.
    const platform::Image d = run.shot(dragged);
    EXPECT_TRUE(is(at(d, 430, 260), 0xc8, 0xb8, 0x90)) << "row 0's holder inside the window";
    EXPECT_TRUE(is(at(d, 430, 300), 0xe8, 0xdc, 0xc0)) << "clipped above the window";
    EXPECT_TRUE(is(at(d, 75, 300), 0xe8, 0xdc, 0xc0)) << "row 0's icon clipped";
    EXPECT_TRUE(greyed(at(d, 50, 160), kIcon2)) << "a_2 moved up";
    EXPECT_TRUE(is(at(d, 430, 5), 0xe8, 0xdc, 0xc0)) << "clipped below the window";

    // At the end, dragged past it: the last two rows, a_20 greyed and the
    // earned a_21 in full colour; still nothing below the window.
    const platform::Image e = run.shot(end);
    EXPECT_TRUE(greyed(at(e, 50, 190), kIcon20)) << "a_20 greyed";
    EXPECT_TRUE(is(at(e, 50, 60), kIcon21.r, kIcon21.g, kIcon21.b)) << "a_21 earned, in its own colour";
    EXPECT_TRUE(is(at(e, 430, 5), 0xe8, 0xdc, 0xc0)) << "clipped below the window";
}

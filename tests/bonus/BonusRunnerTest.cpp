// Double or Nothing and the sweepstakes entry in the host runner's
// screenshots: a won red bet (the back, the card narrowing as it turns, the
// face in its place), the cash-out's balance; a lost one (the offer with its
// price inked, closed at the loss's balance); the entry pop-up typed by the
// runner's script.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using vqtest::Rgb;
using vqtest::at;
using vqtest::is;

namespace {

// Runs a session of the test table with screenshots at the frames; the
// runner's output.
std::string run(const vqtest::TempDir& dir, const char* session, const std::vector<int>& frames,
                const std::string& script = "") {
    std::string command = std::string("VQ_BONUS_SESSION=") + session + " " + VQ_RUNNER +
                          " --headless --frames 140 --documents " + dir.file("docs") + " --plugin " + VQ_PLUGIN;
    if (!script.empty()) {
        vqtest::writeFile(dir.file("script.txt"), script);
        command += " --script " + dir.file("script.txt");
    }
    for (int f : frames) command += " --screenshot " + std::to_string(f) + ":" + dir.file(std::to_string(f) + ".png");
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

platform::Image shot(const vqtest::TempDir& dir, int frame) {
    platform::Image image;
    EXPECT_TRUE(image.initWithPngFile(dir.file(std::to_string(frame) + ".png"))) << frame;
    return image;
}

// The design columns of a row that differ from the table's green, within the card's reach.
std::pair<int, int> span(const platform::Image& image, float y) {
    int first = -1, last = -1;
    for (int x = 100; x < 300; ++x) {
        if (is(at(image, float(x), y), 0x10, 0x40, 0x28, 12)) continue;
        if (first < 0) first = x;
        last = x;
    }
    return {first, last};
}

// Whether some pixel of the design box is light (label ink).
bool inked(const platform::Image& image, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgb c = at(image, float(x) + 0.25f, float(y) + 0.25f);
            if (c.r > 180 && c.g > 180 && c.b > 180) return true;
        }
    return false;
}

} // namespace

TEST(BonusInTheRunner, AWonRedBetTurnsTheCardInPlaceAndCashesOut) {
    vqtest::TempDir dir;
    const std::string out = run(dir, "win", {8, 13, 30});
    ASSERT_NE(out.find("TEST: bet placed, pot 1000"), std::string::npos) << out;
    EXPECT_EQ(out.find("not found"), std::string::npos) << out;
    // The card lies at (142, 105), 96 x 132: its back before it turns.
    const platform::Image back = shot(dir, 8);
    EXPECT_EQ(span(back, 200), std::make_pair(142, 237));
    EXPECT_TRUE(is(at(back, 200, 200), 0x20, 0x40, 0xc0)) << "the back";
    // Edge-on halfway: narrower, about its middle.
    const platform::Image turning = shot(dir, 13);
    const auto narrow = span(turning, 200);
    EXPECT_GT(narrow.first, 160);
    EXPECT_LT(narrow.second, 220);
    EXPECT_TRUE(is(at(turning, 190, 200), 0x20, 0x40, 0xc0)) << "still the back";
    // Face up where it lay, in the diamond's red.
    const platform::Image face = shot(dir, 30);
    EXPECT_EQ(span(face, 200), std::make_pair(142, 237)) << "the card lands in its place";
    EXPECT_TRUE(is(at(face, 200, 200), 0xe0, 0x20, 0x20)) << "the face";
    // The cash-out: 10000 - 500 + 1000.
    EXPECT_NE(out.find("TEST: balance 10500"), std::string::npos) << out;
}

TEST(BonusInTheRunner, ALostBetShowsTheOfferPricedAndClosesAtTheLoss) {
    vqtest::TempDir dir;
    const std::string out = run(dir, "lose", {70, 125});
    ASSERT_NE(out.find("TEST: bet placed, pot 500"), std::string::npos) << out;
    const platform::Image offer = shot(dir, 70);
    EXPECT_TRUE(is(at(offer, 300, 190), 0x3a, 0x20, 0x50)) << "the offer";
    EXPECT_TRUE(inked(offer, 258, 137, 320, 155)) << "its price";
    EXPECT_FALSE(inked(offer, 258, 160, 320, 175)) << "nothing above the price";
    EXPECT_NE(out.find("TEST: offer for donpack_01"), std::string::npos) << out;
    const platform::Image closed = shot(dir, 125);
    EXPECT_FALSE(is(at(closed, 300, 190), 0x3a, 0x20, 0x50)) << "the offer has gone";
    EXPECT_NE(out.find("TEST: balance 9500"), std::string::npos) << out;
}

TEST(BonusInTheRunner, TheEntryPopUpIsTypedByTheScript) {
    vqtest::TempDir dir;
    const std::string marker = "marker.e1@example.com";
    // The field is centred on (180, 170): surface (360, 300); Enter lies at
    // the bottom left, (50, 18): surface (100, 604).
    const std::string out = run(dir, "entry", {15, 25, 35},
                                "20 tap 360 300\n30 text " + marker + "\n40 tap 100 604\n");
    const auto field = [&](int frame) { return inked(shot(dir, frame), 90, 162, 270, 178); };
    EXPECT_TRUE(field(15)) << "Enter Email";
    EXPECT_FALSE(field(25)) << "emptied by the touch";
    EXPECT_TRUE(field(35)) << "the typed address";
    EXPECT_NE(out.find("TEST: typed " + std::to_string(marker.size()) + " bytes"), std::string::npos) << out;
    EXPECT_NE(out.find("[Cataboom] Entered Text"), std::string::npos) << out;
    EXPECT_EQ(out.find(marker), std::string::npos) << "the address is in no output: " << out;
}

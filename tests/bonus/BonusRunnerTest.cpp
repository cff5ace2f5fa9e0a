// Double or Nothing and the sweepstakes entry in the host runner's
// screenshots: a won red bet (the back, the card narrowing as it turns, the
// face in its place), the cash-out's balance; a lost one (the offer with its
// price inked, closed at the loss's balance); the entry pop-up typed by the
// runner's script, the address then only under its key.
#include "AddressTrace.h"
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using vqtest::Rgb;
using vqtest::at;
using vqtest::is;

namespace {

// Runs a session of the test table for that many frames with screenshots
// at the frames; the runner's output.
std::string run(const vqtest::TempDir& dir, const char* session, const std::vector<int>& frames,
                const std::string& script = "", int length = 140) {
    std::string command = std::string("VQ_BONUS_SESSION=") + session + " " + VQ_RUNNER + " --headless --frames " +
                          std::to_string(length) + " --documents " + dir.file("docs") + " --plugin " + VQ_PLUGIN +
                          " --calls " + dir.file("calls.txt");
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

bool light(Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }
bool dark(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 70; }
// The gold of a win's amount.
bool gold(Rgb c) { return vqtest::near(c, 250, 192, 2, 24); }
// Either colour of the "YouWon" banner's frames.
bool banner(Rgb c) { return vqtest::near(c, 0xe0, 0xb0, 0x20) || vqtest::near(c, 0xf0, 0xd0, 0x40); }

// Which surface pixels of the design box (y up) have the colour.
std::vector<bool> where(const platform::Image& image, int x0, int y0, int x1, int y1, bool (*colour)(Rgb)) {
    std::vector<bool> out;
    for (float y = float(y0); y <= float(y1); y += 0.5f)
        for (float x = float(x0); x <= float(x1); x += 0.5f) out.push_back(colour(at(image, x + 0.25f, y + 0.25f)));
    return out;
}

int count(const std::vector<bool>& pixels) { return int(std::count(pixels.begin(), pixels.end(), true)); }

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// Whether some pixel of the design box is light (label ink).
bool inked(const platform::Image& image, int x0, int y0, int x1, int y1) {
    return count(where(image, x0, y0, x1, y1, light)) > 0;
}

int storedCoins(const vqtest::TempDir& dir) {
    const std::string defaults = vqtest::readFile(dir.file("docs/standardUserDefaults.json"));
    const std::size_t at = defaults.find("\"totalCoins\":");
    return at == std::string::npos ? -1 : std::atoi(defaults.c_str() + at + 13);
}

// The table's balance, a dark label at (190, 47), and the win amount's box.
const int kBalance[4] = {150, 40, 230, 56};
const int kAmount[4] = {140, 140, 340, 185};
std::vector<bool> balanceInk(const platform::Image& image) {
    return where(image, kBalance[0], kBalance[1], kBalance[2], kBalance[3], dark);
}
std::vector<bool> amountInk(const platform::Image& image) {
    return where(image, kAmount[0], kAmount[1], kAmount[2], kAmount[3], gold);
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
    // Face up where it lay: its large diamond red in its middle (190, 171).
    const platform::Image face = shot(dir, 30);
    EXPECT_EQ(span(face, 200), std::make_pair(142, 237)) << "the card lands in its place";
    EXPECT_TRUE(is(at(face, 190, 171), 0xd0, 0x1c, 0x1c)) << "the face";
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

TEST(BonusInTheRunner, TheEntryPopUpIsTypedByTheScriptAndTheAddressStaysUnderItsKey) {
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
    // The log-in and the registration's writes are in the calls file, the address is not.
    const std::string calls = vqtest::readFile(dir.file("calls.txt"));
    EXPECT_NE(calls.find("CataboomManager.LoginToCataboom\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("DNMFileSaver.SaveFileContentToDocuments\tstandardUserDefaults.json\t<withheld: "),
              std::string::npos)
        << calls;
    EXPECT_EQ(calls.find(marker), std::string::npos) << "the address is in no call";
    vqtest::expectAddressOnlyUnderItsKey(dir.file("docs"), marker);
}

TEST(BonusInTheRunner, AtTheTableACashedOutPotPlaysTheTablesBannerAndShowsTheNewBalance) {
    vqtest::TempDir dir;
    const std::string out = run(dir, "table-win", {96, 170}, "", 200);
    // Four aces at one coin: 100000 - 500 + 12500; the stake 12500 doubled on red.
    ASSERT_NE(out.find("TEST: table paid: balance 112000, stake 12500, banner done, Double or Nothing offered"),
              std::string::npos)
        << out;
    ASSERT_NE(out.find("TEST: bet placed, pot 25000"), std::string::npos) << out;
    EXPECT_EQ(out.find("TEST: no "), std::string::npos) << out;
    EXPECT_NE(out.find("TEST: balance 124500, shown 124.5K, banner 25,000"), std::string::npos) << out;
    EXPECT_EQ(storedCoins(dir), 124500);
    const platform::Image paid = shot(dir, 96), cashedOut = shot(dir, 170);
    // The table's own banner plays again, with the pot in gold in place of the hand's win.
    EXPECT_LT(count(where(paid, 0, 0, 480, 320, banner)), 200) << "no banner of that colour";
    EXPECT_GT(count(where(cashedOut, 0, 0, 480, 320, banner)), 10000) << "the banner";
    EXPECT_GT(count(amountInk(paid)), 3000) << "12,500";
    EXPECT_GT(count(amountInk(cashedOut)), 3000) << "25,000";
    EXPECT_GT(differing(amountInk(paid), amountInk(cashedOut)), 1500) << "another amount";
    // The balance label shows the new balance.
    EXPECT_GT(count(balanceInk(paid)), 150) << "112.0K";
    EXPECT_GT(count(balanceInk(cashedOut)), 150) << "124.5K";
    EXPECT_GT(differing(balanceInk(paid), balanceInk(cashedOut)), 60) << "another balance";
}

TEST(BonusInTheRunner, AtTheTableALostBetShowsThePricedOfferAndCloseLeavesTheLoss) {
    vqtest::TempDir dir;
    const std::string out = run(dir, "table-lose", {96, 160, 180}, "", 200);
    ASSERT_NE(out.find("TEST: bet placed, pot 12500"), std::string::npos) << out;
    EXPECT_EQ(out.find("TEST: no "), std::string::npos) << out;
    // The pot of 12500 takes the first pack covering it (25000, $1.99).
    EXPECT_NE(out.find("TEST: offer for donpack_03 at $1.99"), std::string::npos) << out;
    EXPECT_NE(out.find("TEST: balance 99500, shown 99,500"), std::string::npos) << out;
    EXPECT_EQ(storedCoins(dir), 99500);
    const platform::Image paid = shot(dir, 96), offer = shot(dir, 160), closed = shot(dir, 180);
    EXPECT_TRUE(is(at(offer, 300, 190), 0x3a, 0x20, 0x50)) << "the offer";
    EXPECT_TRUE(inked(offer, 258, 137, 320, 155)) << "its price";
    EXPECT_FALSE(inked(offer, 258, 160, 320, 175)) << "nothing above the price";
    EXPECT_TRUE(is(at(offer, 385, 200), 0xc0, 0x30, 0x30)) << "its Close";
    EXPECT_FALSE(is(at(closed, 300, 190), 0x3a, 0x20, 0x50)) << "the offer has gone";
    EXPECT_GT(count(balanceInk(closed)), 150) << "99,500";
    EXPECT_GT(differing(balanceInk(paid), balanceInk(closed)), 60) << "the balance at the loss";
}

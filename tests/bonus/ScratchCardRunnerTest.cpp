// The daily scratch card in the host runner's screenshots, rubbed by the
// runner's script over a card the plugin deals from a known seed: the
// coating, six rubbed cells showing their sevens (kept across a lost GL
// context), the win banner, the small panel, the result's amount, and the
// way back to the table with the balance up by exactly what was won.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "bonus/RandomSource.h"
#include "bonus/ScratchCardRules.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

using vqr::ScratchCardRules;
using vqtest::Rgb;
using vqtest::at;
using vqtest::is;

namespace {

enum Colour { Black, Blue, Green, Red };
using Point = ScratchCardRules::Point;

// The first seed whose card's jackpot draw is the one asked for.
std::uint64_t seedFor(bool jackpot) {
    for (std::uint64_t seed = 1;; ++seed) {
        vqr::RandomSource::shared().seed(seed);
        ScratchCardRules rules;
        rules.deal(vqr::RandomSource::shared());
        if (ScratchCardRules::drawJackpot(vqr::RandomSource::shared()) == jackpot) return seed;
    }
}

// A script of touches and screenshots at runner frames, in design points (y up).
class Script {
public:
    void touch(int frame, const char* kind, Point p) {
        out_ << frame << " " << kind << " 1 " << int(p.x * 2) << " " << int(640 - p.y * 2) << "\n";
    }
    void tap(int frame, Point p) {
        touch(frame, "down", p);
        touch(frame + 1, "up", p);
    }
    void line(int frame, const std::string& action) { out_ << frame << " " << action << "\n"; }
    // Rubs the small panel from frame on, ten moves a frame; the frame after the last.
    int rubPanel(int frame) {
        touch(frame, "down", {140, 107});
        int f = frame + 2, n = 0;
        for (float y = 44; y <= 172; y += 8)
            for (float x = 64; x <= 216; x += 8) touch(f + n++ / 10, "move", {x, y});
        f += n / 10 + 1;
        touch(f, "up", {140, 60});
        return f + 1;
    }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

struct RunnerSession {
    vqtest::TempDir dir;
    std::string out;

    void go(std::uint64_t seed, const Script& script, int frames, int report) {
        // Screenshots go to the test's folder.
        std::string text = script.text();
        for (std::size_t at = text.find("screenshot "); at != std::string::npos; at = text.find("screenshot ", at + 1))
            text.insert(at + 11, dir.file(""));
        vqtest::writeFile(dir.file("script.txt"), text);
        const std::string command = "VQ_SCRATCH_SEED=" + std::to_string(seed) +
                                    " VQ_SCRATCH_REPORT=" + std::to_string(report) + " " + VQ_RUNNER +
                                    " --headless --frames " + std::to_string(frames) + " --documents " +
                                    dir.file("docs") + " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt");
        const vqtest::CommandOutcome r = vqtest::runCommand(command);
        out = r.out;
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(out.find("TEST: card opened"), std::string::npos) << out;
    }
    platform::Image shot(const std::string& name) const {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(name + ".png"))) << name;
        return image;
    }
};

// The colours of the placeholder art.
const Rgb kCoating{0xb4, 0xb4, 0xbc};
const Rgb kSevens[] = {{0x14, 0x14, 0x14}, {0x18, 0x48, 0xe0}, {0x18, 0xa0, 0x40}, {0xd8, 0x18, 0x18}};
const Rgb kTable{0x10, 0x40, 0x28};

// Where a rubbed cell shows its seven: inside its frame, clear of its labels.
Point spot(Point centre) { return {centre.x - 28, centre.y + 18}; }

bool gold(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 120; }

} // namespace

TEST(ScratchCardInTheRunner, AWonCardShowsItsSevensPaysAndReturnsToTheTable) {
    const std::uint64_t seed = seedFor(false);
    vqr::RandomSource::shared().seed(seed);
    ScratchCardRules rules;
    rules.deal(vqr::RandomSource::shared());
    const auto centre = [&](int colour, int k) { return ScratchCardRules::placeCentre(rules.placeOfCell(colour * 3 + k)); };

    // Three reds and one of each other colour; the finger lifts at the sixth pick.
    const std::vector<std::pair<int, int>> picks = {{Red, 0}, {Blue, 0}, {Red, 1}, {Green, 0}, {Red, 2}, {Black, 0}};
    Script s;
    s.line(18, "screenshot " + std::string("coating.png"));
    s.touch(20, "down", centre(Red, 0));
    int f = 22;
    for (const auto& [colour, k] : picks) {
        s.touch(f++, "move", spot(centre(colour, k)));
        s.touch(f++, "move", centre(colour, k));
    }
    s.touch(f, "up", centre(Black, 0));
    const int lifted = f;
    s.line(lifted + 3, "screenshot rubbed.png");
    // Away and back with the GL context lost meanwhile, as a phone does it.
    s.line(lifted + 8, "background");
    s.line(lifted + 10, "lose-context");
    s.line(lifted + 12, "foreground");
    s.line(lifted + 15, "screenshot restored.png");
    s.line(lifted + 115, "screenshot banner.png");
    s.tap(lifted + 160, {40, 300});  // the banner has played: the coins stop
    const int rubbed = s.rubPanel(lifted + 175);
    s.line(rubbed + 5, "screenshot panel.png");
    s.line(rubbed + 110, "screenshot result.png");
    s.tap(rubbed + 115, {310, 80});  // Not Now
    s.line(rubbed + 125, "screenshot back.png");

    RunnerSession run;
    run.go(seed, s, rubbed + 140, rubbed + 130);

    // The coating over every cell before the first touch (under the shimmer's light).
    const platform::Image coating = run.shot("coating");
    for (int colour = 0; colour < 4; ++colour)
        EXPECT_TRUE(is(at(coating, spot(centre(colour, 1)).x, spot(centre(colour, 1)).y), 0xb4, 0xb4, 0xbc, 50));
    EXPECT_FALSE(is(at(coating, spot(centre(Red, 0)).x, spot(centre(Red, 0)).y), 0xd8, 0x18, 0x18, 40));

    // Each rubbed cell shows its seven; the others stay coated; a lost context keeps both.
    for (const char* name : {"rubbed", "restored"}) {
        SCOPED_TRACE(name);
        const platform::Image image = run.shot(name);
        for (const auto& [colour, k] : picks) {
            const Point p = spot(centre(colour, k));
            const Rgb want = kSevens[colour];
            EXPECT_TRUE(is(at(image, p.x, p.y), want.r, want.g, want.b)) << colour << "/" << k;
        }
        for (const auto& [colour, k] : std::vector<std::pair<int, int>>{{Blue, 1}, {Green, 2}, {Black, 2}}) {
            const Point p = spot(centre(colour, k));
            EXPECT_TRUE(is(at(image, p.x, p.y), kCoating.r, kCoating.g, kCoating.b)) << colour << "/" << k;
        }
    }

    // The win: the banner, 1.5 times its 200 x 60 points, centred at (250, 240).
    const platform::Image banner = run.shot("banner");
    for (const Point& p : {Point{105, 200}, Point{395, 280}}) {
        const Rgb c = at(banner, p.x, p.y);
        EXPECT_TRUE(is(c, 0xe0, 0xb0, 0x20) || is(c, 0xf0, 0xd0, 0x40)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(is(at(banner, 95, 240), 0xe0, 0xb0, 0x20, 30)) << "the banner ends at x 100";

    // The small panel rubbed: the play-again offer beneath.
    const platform::Image panel = run.shot("panel");
    EXPECT_TRUE(is(at(panel, 80, 75), 0x20, 0x70, 0xd0)) << "play again";
    EXPECT_TRUE(is(at(panel, 200, 155), 0x20, 0x70, 0xd0));

    // The result: its panel and the amount in the gold font, starting at x 160.
    const platform::Image result = run.shot("result");
    EXPECT_TRUE(is(at(result, 95, 55), 0x2a, 0x1a, 0x4a, 12)) << "the result's panel";
    int first = -1, rows = 0;
    for (int y = 120; y <= 200; ++y) {
        bool row = false;
        for (int x = 100; x < 380; ++x)
            if (gold(at(result, float(x) + 0.25f, float(y) + 0.25f))) {
                if (first < 0 || x < first) first = x;
                row = true;
            }
        rows += row;
    }
    EXPECT_GE(first, 160) << "nothing inked left of the amount's start";
    EXPECT_LE(first, 166) << "the amount starts at x 160";
    EXPECT_GT(rows, 8) << "the digits have height";

    // Not Now: the pop-up and the card are gone, the table shows again.
    const platform::Image back = run.shot("back");
    for (const Point& p : {Point{460, 300}, Point{140, 60}, Point{20, 20}})
        EXPECT_TRUE(is(at(back, p.x, p.y), kTable.r, kTable.g, kTable.b)) << p.x << "," << p.y;
    // 5000 and the three reds' 10000; the won card has no consolation bonus.
    EXPECT_NE(run.out.find("TEST: balance 15000, 1 screens"), std::string::npos) << run.out;
}

TEST(ScratchCardInTheRunner, TheJackpotPaysAMillionAndOkReturnsToTheTable) {
    const std::uint64_t seed = seedFor(true);
    vqr::RandomSource::shared().seed(seed);
    ScratchCardRules rules;
    rules.deal(vqr::RandomSource::shared());
    const auto centre = [&](int colour, int k) { return ScratchCardRules::placeCentre(rules.placeOfCell(colour * 3 + k)); };

    // Two of each of three colours: nothing won on the card itself.
    Script s;
    s.touch(20, "down", centre(Black, 0));
    int f = 22;
    for (const auto& [colour, k] : std::vector<std::pair<int, int>>{
             {Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}})
        s.touch(f++, "move", centre(colour, k));
    s.touch(f, "up", centre(Green, 1));
    const int rubbed = s.rubPanel(f + 115);
    s.line(rubbed + 5, "screenshot panel.png");
    s.line(rubbed + 110, "screenshot result.png");
    s.tap(rubbed + 115, {240, 80});  // OK
    s.line(rubbed + 125, "screenshot back.png");

    RunnerSession run;
    run.go(seed, s, rubbed + 140, rubbed + 130);

    const platform::Image panel = run.shot("panel");
    EXPECT_TRUE(is(at(panel, 80, 75), 0xf0, 0xb8, 0x18)) << "the jackpot";
    const platform::Image result = run.shot("result");
    EXPECT_TRUE(is(at(result, 124, 246), 0xf0, 0xc0, 0x20)) << "the grand prize heading";
    EXPECT_TRUE(is(at(result, 194, 94), 0x30, 0x70, 0xc0)) << "OK";
    int golden = 0;
    for (int y = 120; y <= 200; ++y)
        for (int x = 160; x < 380; ++x) golden += gold(at(result, float(x), float(y)));
    EXPECT_EQ(golden, 0) << "no amount in the gold font for the jackpot";
    const platform::Image back = run.shot("back");
    EXPECT_TRUE(is(at(back, 460, 300), kTable.r, kTable.g, kTable.b));
    EXPECT_TRUE(is(at(back, 140, 60), kTable.r, kTable.g, kTable.b));
    EXPECT_NE(run.out.find("TEST: balance 1005000, 1 screens"), std::string::npos) << run.out;
}

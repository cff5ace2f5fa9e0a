// The settings, inbox and forced-update pop-ups in the host runner's
// screenshots: the settings over the dimmed menu with their toggles in the
// stored frames, the sound toggle silencing the game for the next run, the
// inbox before and after a drag, the forced-update pop-up over the menu.
#include "Command.h"
#include "ScreenshotPixels.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::Rgb;

bool near(Rgb c, std::uint32_t rgb) {
    return std::abs(c.r - int(rgb >> 16)) <= 8 && std::abs(c.g - int((rgb >> 8) & 0xff)) <= 8 &&
           std::abs(c.b - int(rgb & 0xff)) <= 8;
}

// The colour at a design point (y up), against the expected one.
::testing::AssertionResult is(const platform::Image& image, float x, float y, std::uint32_t rgb) {
    const Rgb c = vqtest::designPixel(image, x, y);
    if (near(c, rgb)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ") at (" << x << ", " << y
                                         << ") where #" << std::hex << rgb << " was expected";
}

// A colour dimmed by a black cover of that alpha.
std::uint32_t dimmed(std::uint32_t rgb, double alpha) {
    auto part = [&](int shift) { return std::uint32_t(std::lround(((rgb >> shift) & 0xff) * (1 - alpha))) << shift; };
    return part(16) | part(8) | part(0);
}

// Places of the art (assets/atlases.manifest), design points, y up.
const float kMenuX = 12, kMenuY = 10;  // the menu's More Games button below its caption, outside every pop-up: #607080
const float kToggleX = 260;
const float kPushY = 220, kSoundY = 176, kSharingY = 132;
// Surface pixels (top left) of the menu's Settings button and the sound toggle.
const char* const kSettings = "238 588";
const char* const kSound = "590 288";

struct RunnerRun {
    vqtest::CommandOutcome outcome;
    std::vector<std::string> tests;  // the probe's "TEST: ..." texts
};

class PopUpsInTheRunner : public ::testing::Test {
protected:
    RunnerRun run(long frames, const std::string& script, const std::vector<long>& shots, const std::string& popUp = "") {
        vqtest::writeFile(dir.file("script.txt"), script);
        std::string command = "VELQORA_SERVER_DATA_FOLDER=" + dir.file("server") + " VQ_PROBE_POPUP=" + popUp + " " +
                              VQ_RUNNER + " --headless --frames " + std::to_string(frames) + " --documents " +
                              dir.file("docs") + " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt");
        for (long f : shots) command += " --screenshot " + std::to_string(f) + ":" + shot(f);
        RunnerRun r;
        r.outcome = vqtest::runCommand(command);
        std::istringstream lines(r.outcome.out);
        const std::string mark = "TEST: ";
        for (std::string line; std::getline(lines, line);)
            if (std::size_t at = line.find(mark); at != std::string::npos) r.tests.push_back(line.substr(at + mark.size()));
        return r;
    }
    std::string shot(long frame) { return dir.file("shot" + std::to_string(frame) + ".png"); }
    platform::Image image(long frame) {
        platform::Image i;
        EXPECT_TRUE(i.initWithPngFile(shot(frame))) << frame;
        return i;
    }
    static std::vector<std::string> starting(const RunnerRun& r, const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& t : r.tests)
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }
    vqtest::TempDir dir;
};

} // namespace

TEST_F(PopUpsInTheRunner, SettingsOverTheMenuSilenceTheGameForTheNextRun) {
    // Back closes the first-time question; Settings; a tap on sound.
    const std::string script = std::string("1100 back\n1120 tap ") + kSettings + "\n1150 tap " + kSound + "\n";
    const RunnerRun first = run(1200, script, {1110, 1140, 1170});
    ASSERT_EQ(first.outcome.status, 0) << first.outcome.out;
    EXPECT_EQ(first.outcome.out.find("not found"), std::string::npos) << first.outcome.out;
    EXPECT_EQ(starting(first, "volumes"), (std::vector<std::string>{"volumes 0.80 1.00", "volumes 0.00 0.00"}));

    EXPECT_TRUE(is(image(1110), kMenuX, kMenuY, 0x607080)) << "the menu";
    const platform::Image settings = image(1140);
    EXPECT_TRUE(is(settings, kMenuX, kMenuY, dimmed(0x607080, 0.7))) << "dimmed under the settings";
    EXPECT_TRUE(is(settings, kToggleX, kPushY, 0x30b050)) << "notifications on";
    EXPECT_TRUE(is(settings, kToggleX, kSoundY, 0x40c0a0)) << "sound on";
    EXPECT_TRUE(is(settings, kToggleX, kSharingY, 0x2080e0)) << "sharing on";
    const platform::Image silent = image(1170);
    EXPECT_TRUE(is(silent, kToggleX, kSoundY, 0x902050)) << "sound off";
    EXPECT_TRUE(is(silent, kToggleX, kPushY, 0x30b050)) << "the others stay";

    // The same documents again: silent from the start, and the settings say so.
    const RunnerRun second = run(1200, std::string("1120 tap ") + kSettings + "\n", {1140});
    ASSERT_EQ(second.outcome.status, 0) << second.outcome.out;
    const std::vector<std::string> volumes = starting(second, "volumes");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes[0], "volumes 0.00 0.00");
    EXPECT_EQ(volumes.size(), 1u);
    EXPECT_TRUE(is(image(1140), kToggleX, kSoundY, 0x902050)) << "sound off when the settings open";
}

TEST_F(PopUpsInTheRunner, TheInboxRowsMoveUnderItsFixedFrameWithADrag) {
    // Back closes the first-time question, the inbox comes over the menu; a
    // finger from the middle of the panel 150 points up, in ten moves.
    std::string script = "1100 back\n1140 down 1 480 340\n";
    for (int i = 1; i <= 10; ++i) script += std::to_string(1140 + i) + " move 1 480 " + std::to_string(340 - 30 * i) + "\n";
    script += "1151 up 1 480 40\n";
    const RunnerRun r = run(1700, script, {1130, 1699}, "inbox");
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.out;
    ASSERT_EQ(starting(r, "inbox pushed").size(), 1u) << r.outcome.out;
    EXPECT_EQ(r.outcome.out.find("not found"), std::string::npos) << r.outcome.out;
    const std::vector<std::string> cameras = starting(r, "camera y ");
    ASSERT_FALSE(cameras.empty()) << r.outcome.out;
    const float camera = std::stof(cameras.back().substr(9));
    EXPECT_LT(camera, -100) << "the rows moved up";
    EXPECT_GE(camera, -3250);

    // Row k's accept button (#30a050) is drawn with its middle at 201 - 70 k - camera.
    const float acceptX = 245;
    for (long frame : {1130L, 1699L}) {
        const platform::Image shot = image(frame);
        SCOPED_TRACE(frame);
        EXPECT_TRUE(is(shot, 60, 260, 0xb08830)) << "the frame over the rows stays";
        EXPECT_TRUE(is(shot, 400, 265, 0xd04040)) << "the close button stays";
        const float moved = frame == 1130 ? 0 : camera;
        int checked = 0;
        for (int k = 0; k < 50; ++k) {
            const float y = 201 - 70.0f * float(k) - moved;
            if (y < 100 || y > 225) continue;
            EXPECT_TRUE(is(shot, acceptX, y, 0x30a050)) << "row " << k;
            EXPECT_FALSE(is(shot, acceptX, y - 30, 0x30a050)) << "between rows " << k << " and " << k + 1;
            ++checked;
        }
        EXPECT_GE(checked, 1);
    }
}

TEST_F(PopUpsInTheRunner, TheForcedUpdatePopUpDimsTheMenu) {
    const RunnerRun r = run(1150, "1100 back\n", {1130}, "forceupdate");
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.out;
    ASSERT_EQ(starting(r, "forceupdate pushed").size(), 1u) << r.outcome.out;
    const platform::Image shot = image(1130);
    EXPECT_TRUE(is(shot, kMenuX, kMenuY, dimmed(0x607080, 0.4))) << "the menu at 60 percent";
    EXPECT_TRUE(is(shot, 316, 10, dimmed(0x30a050, 0.4))) << "the Buy Coins button at 60 percent, below its caption";
    EXPECT_TRUE(is(shot, 100, 260, 0x2a3a6a)) << "the message";
    EXPECT_TRUE(is(shot, 180, 100, 0x40c040)) << "the update button";
}

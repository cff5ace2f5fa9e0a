// Reports that reach the start-up from a misbehaving server, in the host
// runner: a report counts once and only while its step runs; after the
// start-up has ended reports make no screen, no pop-up and reset nothing.
// The menu's sweepstakes check moves no daily bonus and prints no address.
#include "Command.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int count(const std::string& out, const std::string& text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

} // namespace

TEST(StartUpReports, CountOnceWhileTheirStepRunsAndNeverAfter) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("script.txt"), "");
    const std::string command = "VELQORA_SERVER_DATA_FOLDER=" + dir.file("server") + " " + VQ_RUNNER +
                                " --headless --frames 2500 --documents " + dir.file("docs") + " --plugin " +
                                VQ_PLUGIN + " --script " + dir.file("script.txt");
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string& out = r.out;

    ASSERT_NE(out.find("TEST: two failures in one frame at step 3"), std::string::npos) << out;
    EXPECT_EQ(count(out, "waits for the no-network pop-up"), 1) << out;
    EXPECT_EQ(count(out, "step 3 \"Setting up fresh deck\" starts"), 2) << "repeated once the pop-up closed\n" << out;

    EXPECT_NE(out.find("TEST: three completions in one frame: step 6 to 7"), std::string::npos) << out;
    EXPECT_NE(out.find("step 7 \"Burning the top card\" starts"), std::string::npos) << out;
    EXPECT_EQ(out.find("step 8"), std::string::npos) << out;

    EXPECT_NE(out.find("TEST: late reports: 0 screens, 0 pop-ups, achievement count kept"), std::string::npos) << out;
    EXPECT_NE(out.find("a step report came with no start-up running: ignored"), std::string::npos) << out;

    // The sweepstakes check on the menu.
    EXPECT_NE(out.find("TEST: not eligible: asked 1, daily reset kept"), std::string::npos) << out;
    EXPECT_NE(out.find("Registered UserName :"), std::string::npos) << "the eligible player's check ran\n" << out;
    EXPECT_EQ(out.find("player@example.com"), std::string::npos) << "no address in the output\n" << out;
}

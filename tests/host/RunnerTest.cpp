// The host runner end to end: a JVM loads the game, frames run headless with
// a scripted tap and back key, and a screenshot is written. Also its script
// reader, and (where Xvfb is installed) the windowed mode.
#include "Command.h"
#include "Script.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Outcome = vqtest::CommandOutcome;

Outcome run(const std::string& command) { return vqtest::runCommand(command); }

bool hasLine(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

} // namespace

TEST(Runner, RunsHeadlessWithATapAndTheBackKeyAndWritesAScreenshot) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("script.txt"),
                      "# a tap in the middle, then the back key\n"
                      "30 tap 480 320\n"
                      "60 back\n"
                      "90 screenshot " + dir.file("scripted.png") + "\n");
    Outcome r = run(std::string(VQ_RUNNER) + " --headless --frames 120 --documents " + dir.file("docs") + " --script " +
                dir.file("script.txt") + " --screenshot 119:" + dir.file("last.png"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: back key consumed")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: 120 frames run")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: clean run")) << r.out;
    for (const char* shot : {"scripted.png", "last.png"}) {
        platform::Image image;
        ASSERT_TRUE(image.initWithPngFile(dir.file(shot))) << shot << ": " << image.error();
        EXPECT_EQ(image.width(), 960u);
        EXPECT_EQ(image.height(), 640u);
        // The splash draws nothing yet: the whole surface is opaque black.
        for (unsigned y = 0; y < image.height(); y += 5)
            for (unsigned x = 0; x < image.width(); x += 5)
                ASSERT_EQ(image.pixelAt(x, y), 0x000000ffu) << shot << " at " << x << "," << y;
    }
    // The game ran its first launch into the documents folder given.
    EXPECT_NE(vqtest::readFile(dir.file("docs/standardUserDefaults.json")).find("\"isAppInstalled\""),
              std::string::npos);
}

TEST(Runner, ContextLossAndBackgroundInTheMiddleOfARun) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("script.txt"),
                      "5 background\n8 foreground\n10 lose-context\n12 down 1 10 10\n13 move 1 20 20\n"
                      "14 up 1 20 20\n15 home\n");
    Outcome r = run(std::string(VQ_RUNNER) + " --headless --frames 20 --size 1280x720 --documents " +
                dir.file("docs") + " --script " + dir.file("script.txt"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: GL context lost and made anew")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: offscreen surface 1280x720")) << r.out;
}

TEST(Runner, BadOptionsAndScriptsAreRefused) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("bad.txt"), "10 jump 1 2\n");
    EXPECT_EQ(run(std::string(VQ_RUNNER) + " --frames -1").status, 2);
    EXPECT_EQ(run(std::string(VQ_RUNNER) + " --size 0x10").status, 2);
    EXPECT_EQ(run(std::string(VQ_RUNNER) + " --screenshot x:y.png").status, 2);
    Outcome r = run(std::string(VQ_RUNNER) + " --headless --script " + dir.file("bad.txt"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("script line 1: unknown action \"jump\""), std::string::npos) << r.out;
}

TEST(Runner, RunsInAWindowUnderXvfb) {
    if (run("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("script.txt"), "10 tap 100 100\n20 back\n");
    Outcome r = run("xvfb-run -a -s '-screen 0 1280x800x24' " + std::string(VQ_RUNNER) +
                " --window --frames 30 --documents " + dir.file("docs") + " --script " + dir.file("script.txt") +
                " --screenshot 29:" + dir.file("w.png"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: window 960x640")) << r.out;
    platform::Image image;
    EXPECT_TRUE(image.initWithPngFile(dir.file("w.png"))) << image.error();
}

TEST(RunnerScript, ReadsEventsByFrameAndNamesTheBadLine) {
    using K = vqhost::ScriptEvent::Kind;
    vqhost::Script s;
    std::string error;
    ASSERT_TRUE(s.parse("# comment\n\n3 tap 10 20\n3 back\n7 move 2 1.5 2.5\n9 screenshot a.png\n", &error)) << error;
    ASSERT_EQ(s.eventsAt(3).size(), 2u);
    EXPECT_EQ(s.eventsAt(3)[0].kind, K::Down);
    EXPECT_EQ(s.eventsAt(3)[1].kind, K::Back);
    ASSERT_EQ(s.eventsAt(4).size(), 1u);  // the tap lifts a frame later
    EXPECT_EQ(s.eventsAt(4)[0].kind, K::Up);
    EXPECT_FLOAT_EQ(s.eventsAt(7)[0].x, 1.5f);
    EXPECT_EQ(s.eventsAt(7)[0].id, 2);
    EXPECT_EQ(s.eventsAt(9)[0].path, "a.png");
    EXPECT_EQ(s.lastFrame(), 9);

    vqtest::TempDir folder;
    for (const std::string& unreadable : {std::string("/no/such/script.txt"), folder.path()}) {
        EXPECT_FALSE(vqhost::Script().load(unreadable, &error)) << unreadable;
        EXPECT_EQ(error, "cannot read the script " + unreadable);
    }

    const char* bad[] = {"x back\n", "-1 back\n", "4\n", "4 tap 1\n", "4 back now\n", "4 down 1 2\n",
                         "4 screenshot\n", "4 screenshot a b\n"};
    for (const char* text : bad) {
        vqhost::Script b;
        EXPECT_FALSE(b.parse(std::string("1 home\n") + text, &error)) << text;
        EXPECT_EQ(error.rfind("script line 2:", 0), 0u) << error;
    }
}

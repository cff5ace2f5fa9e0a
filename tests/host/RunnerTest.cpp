// The host runner end to end: a JVM loads the game, frames run headless with
// a scripted tap and back key, and a screenshot is written. Also what it says
// of wrong options and scripts, of displays it cannot open and of documents
// folders it cannot make, its script reader, the shipped demonstration
// script, and (where Xvfb is installed) the windowed mode.
#include "Command.h"
#include "Script.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = vqtest::CommandOutcome;

// The runner's own game server keeps its players in a folder of the test.
Outcome run(const std::string& command) {
    // Made on the first call and kept until the process ends, so successive calls name the same
    // folder and a player kept by one run can be met by a later one.
    static vqtest::TempDir serverData;
    return vqtest::runCommand("VELQORA_SERVER_DATA_FOLDER='" + serverData.path() + "' " + command);
}

// Only the end is anchored: "window 960x64" would not match "window 960x640", but the text may
// begin in the middle of a line.
bool hasLine(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// A std::string, so that commands can be put together with + from literals on either side.
const std::string kRunner = VQ_RUNNER;

// A display number no X server answers on.
std::string deadDisplay() {
    // Goes by the socket files: if X917 exists, X918 is tried, and so on. A file left by a server
    // that has ended also counts as taken, which costs no more than a number.
    for (int n = 917;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
}

} // namespace

// Frames are numbered from 0, so 120 frames end with frame 119, the last one a screenshot can name
// here.
TEST(Runner, RunsHeadlessWithATapAndTheBackKeyAndWritesAScreenshot) {
    vqtest::TempDir dir;
    // One screenshot comes from the script and two from options, which makes the "3 of 3" expected
    // below. The options name frame 119 before frame 5, so their order on the command line must
    // not matter.
    vqtest::writeFile(dir.file("script.txt"),
                      "# a tap in the middle, then the back key\n"
                      "30 tap 480 320\n"
                      "60 back\n"
                      "90 screenshot " + dir.file("scripted.png") + "\n");
    Outcome r = run(std::string(VQ_RUNNER) + " --headless --frames 120 --documents " + dir.file("docs") + " --script " +
                dir.file("script.txt") + " --screenshot 119:" + dir.file("last.png") + " --screenshot 5:" +
                dir.file("splash.png"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: back key consumed")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: 120 frames run")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: clean run")) << r.out;
    // Where the screenshots went.
    EXPECT_TRUE(hasLine(r.out, "velqora: screenshot of frame 90 written to " + dir.file("scripted.png"))) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: screenshot of frame 119 written to " + dir.file("last.png"))) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: 3 of 3 screenshots written")) << r.out;
    // The splash picture (#d09020) fills the surface at first and fades out
    // by 0.01 a frame: nearly whole at frame 5, nearly gone at frame 90.
    struct Shot {
        // Red starts at 0xd0 = 208. At frame 5 about 208 x 0.95 = 198 is left, within 184 to 208;
        // at frame 90 about 208 x 0.10 = 21, within 0 to 48. The ranges leave room for a fade that
        // starts a few frames off.
        const char* file;
        int minRed, maxRed;
    } shots[] = {{"splash.png", 0xb8, 0xd0}, {"scripted.png", 0x00, 0x30}};
    for (const Shot& shot : shots) {
        platform::Image image;
        // An ASSERT, as the pixel reads below need a decoded picture.
        ASSERT_TRUE(image.initWithPngFile(dir.file(shot.file))) << shot.file << ": " << image.error();
        EXPECT_EQ(image.width(), 960u);
        EXPECT_EQ(image.height(), 640u);
        for (unsigned y : {20u, 120u, 220u, 520u, 620u}) {  // above and below the name in the middle
            for (unsigned x = 20; x < image.width(); x += 100) {
                // Red is in the top byte, then green, blue and alpha: 0xd09020ff gives 208, 144
                // and 32.
                const std::uint32_t p = image.pixelAt(x, y);
                const int red = int(p >> 24), green = int((p >> 16) & 0xff), blue = int((p >> 8) & 0xff);
                ASSERT_GE(red, shot.minRed) << shot.file << " at " << x << "," << y;
                ASSERT_LE(red, shot.maxRed) << shot.file << " at " << x << "," << y;
                // Fading scales the three channels alike, so blue <= green <= red holds at
                // whatever strength; swapped channels would break it even where the red range is
                // wide.
                EXPECT_LE(blue, green) << shot.file << " at " << x << "," << y;
                EXPECT_LE(green, red) << shot.file << " at " << x << "," << y;
            }
        }
    }
    // The game ran its first launch into the documents folder given.
    EXPECT_NE(vqtest::readFile(dir.file("docs/standardUserDefaults.json")).find("\"isAppInstalled\""),
              std::string::npos);
}

TEST(Runner, ContextLossAndBackgroundInTheMiddleOfARun) {
    vqtest::TempDir dir;
    // The touch at frames 12 to 14 comes after the context is lost at frame 10, so input has to
    // work on the new context as well. Both the trip to the background and the loss fall well
    // inside the 20 frames.
    vqtest::writeFile(dir.file("script.txt"),
                      "5 background\n8 foreground\n10 lose-context\n12 down 1 10 10\n13 move 1 20 20\n"
                      "14 up 1 20 20\n15 home\n");
    Outcome r = run(std::string(VQ_RUNNER) + " --headless --frames 20 --size 1280x720 --documents " +
                dir.file("docs") + " --script " + dir.file("script.txt"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: GL context lost and made anew")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: offscreen surface 1280x720")) << r.out;
}

// A plugin's frame hook runs on the GL thread at the start of each frame
// after the plugin's start, before that frame's input.
TEST(Runner, APluginsFrameHookRunsBeforeEachLaterFramesInput) {
    vqtest::TempDir dir;
    // No text field is open, so the typing is dropped with a message. That message marks the point
    // in the output at which frame 3's input was handled.
    vqtest::writeFile(dir.file("script.txt"), "3 text hello\n");
    Outcome r = run(kRunner + " --headless --frames 5 --documents " + dir.file("docs") + " --script " +
                    dir.file("script.txt") + " --plugin " + VQ_FRAME_HOOK_PLUGIN);
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> seen;
    std::istringstream lines(r.out);
    // Keeps the plugin's lines and the dropped typing and passes over the rest, so other messages
    // of the runner do not disturb the order compared below.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("HOOK: ", 0) == 0 || line == "velqora: keyboard closed: typing dropped") seen.push_back(line);
    // Five frames are 0 to 4. The plugin starts in frame 0, whose hook is therefore not called,
    // and "frame 3" must stand before the dropped typing. The plugin adds " on another thread"
    // when the thread differs, so the comparison of whole lines also checks the thread.
    const std::vector<std::string> expected = {"HOOK: started", "HOOK: frame 1", "HOOK: frame 2", "HOOK: frame 3",
                                               "velqora: keyboard closed: typing dropped", "HOOK: frame 4"};
    EXPECT_EQ(seen, expected) << r.out;
}

// Each wrong option is named with what is wrong with it, before any JVM starts.
TEST(Runner, AWrongOptionIsNamedWithWhatIsWrong) {
    // The arguments pass through a shell: '' arrives as an empty argument and ' 7' keeps its
    // space. The large numbers sit just past the integer limits: 2147483648 is one more than a
    // 32-bit int holds, while 4294967297 and 18446744073709551617 would wrap to 1 in 32 and 64
    // bits and pass for good values if overflow went unnoticed.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frames ''", "--frames \"\" is not a whole number"},
        {"--frames -1", "--frames \"-1\" is not a whole number"},
        {"--frames 1.5", "--frames \"1.5\" is not a whole number"},
        {"--frames ' 7'", "--frames \" 7\" is not a whole number"},
        {"--frames 2147483648", "--frames \"2147483648\" is too large (at most 2147483647)"},
        {"--frames 99999999999999999999", "--frames \"99999999999999999999\" is too large (at most 2147483647)"},
        {"--size 0x10", "--size \"0x10\" is not WxH with W and H whole numbers from 1 to 8192"},
        {"--size 4294967297x10", "--size \"4294967297x10\" is not WxH"},
        {"--size 640x480x2", "--size \"640x480x2\" is not WxH"},
        {"--screenshot x:y.png", "--screenshot \"x:y.png\": the frame \"x\" is not a whole number"},
        {"--screenshot 18446744073709551617:y.png",
         "--screenshot \"18446744073709551617:y.png\": the frame \"18446744073709551617\" is too large"},
        {"--screenshot 5", "--screenshot \"5\" is not N:FILE"},
        {"--screenshot 5:", "--screenshot \"5:\" is not N:FILE"},
        {"--script ''", "--script needs a value that is not empty"},
        {"--headless --frames", "--frames needs a value"},
        {"--fames 10", "unknown option \"--fames\""},
        {"-x", "unknown option \"-x\""},
        {"session.txt", "unexpected argument \"session.txt\""},
    };
    for (const auto& c : cases) {
        Outcome r = run(kRunner + " " + c.args);
        // Status 2 stands for a wrong command line or script. A run that fails gives 1, and a
        // screenshot that was not taken gives 3.
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        // Looks for the message as a part of the output, because some cases give only its
        // beginning.
        EXPECT_NE(r.out.find(std::string("velqora: ") + c.message), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_TRUE(hasLine(r.out, "velqora: run with --help (or -h) for the options")) << r.out;
        EXPECT_EQ(r.out.find("JVM up"), std::string::npos) << r.out;
    }
    // The last case has another option in front: help is given wherever it is asked for.
    for (const char* help : {"-h", "--help", "--headless -h"}) {
        Outcome r = run(kRunner + " " + help);
        EXPECT_EQ(r.status, 0) << help;
        // rfind with position 0 tests for a prefix, so the usage must be the very first output.
        EXPECT_EQ(r.out.rfind("usage: velqora [options]\n", 0), 0u) << help << "\n" << r.out;
    }
}

TEST(Runner, AScriptErrorNamesTheLineAndLateEventsAreWarnedOf) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("bad.txt"), "# start\n1.5 back\n");
    Outcome bad = run(kRunner + " --headless --script " + dir.file("bad.txt"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(hasLine(bad.out, "velqora: script line 2: the frame \"1.5\" is not a whole number")) << bad.out;

    vqtest::writeFile(dir.file("late.txt"), "2 back # in time\n4 tap 10 10\n9 home # too late\n");
    Outcome late = run(kRunner + " --headless --frames 5 --documents " + dir.file("docs") + " --script " +
                       dir.file("late.txt") + " --screenshot 5:" + dir.file("late.png"));
    EXPECT_TRUE(hasLine(late.out, "velqora: warning: script line 2: frame 5 is after the last frame (4); it will not run"))
        << late.out;
    EXPECT_TRUE(hasLine(late.out, "velqora: warning: script line 3: frame 9 is after the last frame (4); it will not run"))
        << late.out;
    EXPECT_TRUE(hasLine(late.out, "velqora: warning: --screenshot 5:" + dir.file("late.png") +
                                      " is after the last frame (4); it will not be taken"))
        << late.out;
    EXPECT_EQ(late.out.find("script line 1"), std::string::npos) << late.out;
    EXPECT_TRUE(hasLine(late.out, "velqora: back key consumed")) << late.out;
    // Frame 9 is not reached, so the home key must have left no trace in the output.
    EXPECT_EQ(late.out.find("home key"), std::string::npos) << late.out;
    // A screenshot asked for and not taken fails the run.
    EXPECT_TRUE(hasLine(late.out, "velqora: screenshot " + dir.file("late.png") +
                                      " was not taken: the run ended before its frame"))
        << late.out;
    // Its own status, so a caller can tell a missing picture from a failed run.
    EXPECT_EQ(late.status, 3) << late.out;
}

TEST(Runner, ARunWithoutScreenshotsSaysNoneWereAskedFor) {
    vqtest::TempDir dir;
    // Clears both display variables and sets the last-frame variable to empty, which turns that
    // picture off. The space at the end lets the command follow directly.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY VELQORA_LAST_FRAME= ";
    // The second way leaves the last-frame variable unset and moves HOME into the test's folder,
    // where a picture at the default place would be noticed. With --headless none may be written.
    for (const std::string& how : {noDisplay, "env -u VELQORA_LAST_FRAME HOME=" + dir.file("home") + " "}) {
        Outcome r = run(how + kRunner + " --headless --frames 3 --documents " + dir.file("docs"));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(hasLine(r.out, "velqora: no screenshots were asked for (--screenshot N:FILE saves frame N)"))
            << r.out;
        EXPECT_TRUE(hasLine(r.out, "velqora: clean run")) << r.out;
    }
    // Here --headless is left out and the want of a display leads to offscreen drawing. The empty
    // variable still holds the last picture back, so the message about screenshots appears.
    Outcome r = run(noDisplay + kRunner + " --frames 3 --documents " + dir.file("docs"));
    EXPECT_TRUE(hasLine(r.out, "velqora: no window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                               "drawing offscreen instead"))
        << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: no screenshots were asked for (--screenshot N:FILE saves frame N)")) << r.out;
    // The folder was only ever named as HOME, so it would exist only if a run had written there.
    EXPECT_FALSE(std::filesystem::exists(dir.file("home")));
}

// Drawing offscreen for want of a display, a run that asked for no picture
// leaves one of its last frame: the menu with its first-time question.
TEST(Runner, WithoutADisplayTheLastFrameIsWrittenWhereTheRunSays) {
    vqtest::TempDir dir;
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    // Three ways to settle the place: the default under HOME, the variable, and the option. In the
    // third the variable is empty, which would mean no picture, and the option must win over it.
    const struct {
        std::string how;
        std::string picture;
    } cases[] = {
        {"env -u VELQORA_LAST_FRAME HOME=" + dir.file("home") + " ", dir.file("home/.local/share/velqora/last-frame.png")},
        {"VELQORA_LAST_FRAME=" + dir.file("env/last.png") + " ", dir.file("env/last.png")},
        {"VELQORA_LAST_FRAME= ", dir.file("given.png")},  // with --last-frame
    };
    for (const auto& c : cases) {
        // The address comparison finds the first case only because c is a reference into the
        // array; a copy would never match.
        const bool given = c.picture == dir.file("given.png"), first = &c == &cases[0];
        // The first runs the default frames (the README's run): through the start-up to the menu.
        Outcome r = run(noDisplay + c.how + kRunner + (first ? "" : " --frames 3") + " --documents " + dir.file("docs") +
                        (given ? " --last-frame " + c.picture : std::string()));
        // The run must stay clean while it writes the picture unasked.
        EXPECT_EQ(r.status, 0) << r.out;
        // Without --frames the run has 1200 frames, the last being 1199; with --frames 3 the last
        // is 2.
        EXPECT_TRUE(hasLine(r.out, "velqora: the last frame (" + std::string(first ? "1199" : "2") + ") written to " +
                                       c.picture))
            << r.out;
        // The notice that no screenshots were asked for gives way to the line about the last
        // frame.
        EXPECT_EQ(r.out.find("screenshots"), std::string::npos) << r.out;
        platform::Image image;
        ASSERT_TRUE(image.initWithPngFile(c.picture)) << c.picture << ": " << image.error();
        EXPECT_EQ(image.width(), 960u);
        // Three frames do not get past the splash, so only the long run is checked for the menu.
        if (!first) continue;
        // The menu: its Jacks or Better button, or the first-time question's
        // Yes (green) and No (red) above it.
        auto rgb = [&](unsigned x, unsigned y) {
            const std::uint32_t p = image.pixelAt(x, y);
            return std::array<int, 3>{int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
        };
        // One point on the Jacks or Better button and one on each answer of the question, in
        // pixels of the 960 x 640 picture with y counted from the top.
        const auto jacks = rgb(250, 300), yes = rgb(300, 430), no = rgb(540, 430);
        // The button's colour is #2060c0, and each channel may be off by less than 12. The answers
        // are judged by which channel leads, by more than 0x40 = 64, and not by an exact colour.
        // Either sight will do, as the question may cover the button.
        const bool menu = std::abs(jacks[0] - 0x20) < 12 && std::abs(jacks[1] - 0x60) < 12 && std::abs(jacks[2] - 0xc0) < 12;
        const bool question = yes[1] > yes[0] + 0x40 && no[0] > no[1] + 0x40;
        EXPECT_TRUE(menu || question) << "neither the menu nor its question\n" << r.out;
    }
    // A screenshot asked for, or --headless, is a choice: nothing else is written.
    Outcome shot = run(noDisplay + "VELQORA_LAST_FRAME=" + dir.file("not.png") + " " + kRunner + " --frames 3 --documents " +
                       dir.file("docs") + " --screenshot 2:" + dir.file("shot.png"));
    EXPECT_EQ(shot.status, 0) << shot.out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("not.png"))) << shot.out;
}

// A display whose server is gone: a window asked for fails with the reason;
// otherwise the run goes on offscreen and says so.
TEST(Runner, ADisplayThatCannotBeOpened) {
    vqtest::TempDir dir;
    const std::string display = deadDisplay();
    // WAYLAND_DISPLAY is taken away so that the dead X display is the only one on offer.
    const std::string env = "env -u WAYLAND_DISPLAY DISPLAY=" + display + " ";
    // Stops after "SDL: ", as what follows is the library's own wording.
    const std::string reason = "cannot open the display DISPLAY=" + display + " (SDL: ";
    // With --window a window is a must: status 1, and not one frame may be run offscreen in its
    // place.
    Outcome asked = run(env + kRunner + " --window --frames 3 --documents " + dir.file("docs"));
    EXPECT_EQ(asked.status, 1) << asked.out;
    EXPECT_NE(asked.out.find("velqora: --window: no window: " + reason), std::string::npos) << asked.out;
    EXPECT_TRUE(hasLine(asked.out, "velqora: run FAILED")) << asked.out;
    EXPECT_EQ(asked.out.find("frames run"), std::string::npos) << asked.out;

    // Without --window the same failure is only reported. The variable sends the picture of the
    // last frame into the test's folder and away from the user's home.
    Outcome automatic = run(env + "VELQORA_LAST_FRAME=" + dir.file("last.png") + " " + kRunner + " --frames 3 --documents " +
                            dir.file("docs"));
    EXPECT_EQ(automatic.status, 0) << automatic.out;
    EXPECT_TRUE(hasLine(automatic.out, "velqora: the last frame (2) written to " + dir.file("last.png"))) << automatic.out;
    EXPECT_NE(automatic.out.find("velqora: no window: " + reason), std::string::npos) << automatic.out;
    // The newline inside the text checks that the offscreen surface is made directly after the
    // notice.
    EXPECT_NE(automatic.out.find("drawing offscreen instead\nvelqora: offscreen surface 960x640\n"), std::string::npos)
        << automatic.out;
}

// The default documents folder follows $HOME; a folder that cannot be made
// fails the run before the game starts.
TEST(Runner, TheDocumentsFolderFollowsHomeAndMustBeMade) {
    vqtest::TempDir dir;
    // VELQORA_DOCUMENTS has to go, as it names a folder of its own and HOME would not be asked.
    // With no display variables the run draws offscreen even without --headless.
    const std::string env = "env -u VELQORA_DOCUMENTS -u DISPLAY -u WAYLAND_DISPLAY HOME=" + dir.file("home") + " ";
    Outcome r = run(env + kRunner + " --frames 3");
    const std::string docs = dir.file("home/.local/share/velqora/documents");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: documents folder " + docs)) << r.out;
    // The message alone could name a folder that is not used; this file shows that the game saved
    // there.
    EXPECT_NE(vqtest::readFile(docs + "/standardUserDefaults.json").find("\"isAppInstalled\""), std::string::npos);

    // A plain file stands where a parent folder is needed, so making the folder fails for any
    // user, root included. Taking write permission away would not stop root.
    vqtest::writeFile(dir.file("file"), "a file, not a folder");
    const struct {
        std::string command;
        // The same obstacle by each of the three routes: HOME, the option and the variable.
        std::string folder;
    } cases[] = {
        {"env -u VELQORA_DOCUMENTS HOME=" + dir.file("file") + " " + kRunner + " --headless --frames 3",
         dir.file("file") + "/.local/share/velqora/documents"},
        {kRunner + " --headless --frames 3 --documents " + dir.file("file") + "/docs", dir.file("file") + "/docs"},
        {"VELQORA_DOCUMENTS=" + dir.file("file") + "/env " + kRunner + " --headless --frames 3",
         dir.file("file") + "/env"},
    };
    for (const auto& c : cases) {
        Outcome failed = run(c.command);
        EXPECT_EQ(failed.status, 1) << c.command << "\n" << failed.out;
        // Ends at the colon, since the system's reason follows.
        EXPECT_NE(failed.out.find("velqora: cannot make the documents folder " + c.folder + ": "), std::string::npos)
            << failed.out;
        EXPECT_TRUE(hasLine(failed.out, "velqora: run FAILED")) << failed.out;
        EXPECT_EQ(failed.out.find("clean run"), std::string::npos) << failed.out;
    }
}

// The Java side's own default (for hosts that do not pass the folder) is
// $HOME's too, not the password file's home (user.home).
TEST(Runner, TheJavaSideTakesTheDocumentsFolderFromHome) {
    vqtest::TempDir dir;
    // An empty file name asks for the folder itself.
    vqtest::writeFile(dir.file("Where.java"),
                      "public class Where { public static void main(String[] a) {\n"
                      "  System.out.println(com.dunmere.dnmjavalib.DNMFileSaver.getFilePathInDocuments(\"\"));\n"
                      "} }\n");
    // The source file is handed straight to the java launcher with the game's classes on the path.
    // HOME and user.home point to different folders, so the line printed tells which of them was
    // used. UsePerfData is off to keep this JVM from making its own performance file in /tmp.
    Outcome r = run("env -u VELQORA_DOCUMENTS HOME=" + dir.file("home") + " " + VQ_JAVA + " -Duser.home=" +
                    dir.file("passwd-home") + " -XX:-UsePerfData -cp " + VQ_JAVA_CLASSES + " " + dir.file("Where.java"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, dir.file("home/.local/share/velqora/documents"))) << r.out;
    // The folder must be there too: asking for a path in it is enough to have it made.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("home/.local/share/velqora/documents")));
}

// The JVM's attach socket and performance data file would stay behind: the
// runner ends without the JVM's shutdown.
TEST(Runner, LeavesNothingOfTheJvmInTmp) {
    vqtest::TempDir dir;
    // Taken before the run, so a file the run makes cannot be older than this.
    const std::time_t started = std::time(nullptr);
    // The inner shell starts the runner in the background because $! then gives its process id,
    // the number the JVM puts in the names of its files. It waits for the end before it prints the
    // id.
    Outcome r = run("HOME=" + dir.path() + " sh -c '" + kRunner + " --smoke >/dev/null & pid=$!; wait $pid; echo pid $pid'");
    ASSERT_EQ(r.status, 0) << r.out;
    // Cuts out what stands between "pid " and the final newline: "pid 4321\n" has 9 characters, so
    // 9 - 0 - 5 = 4 of them are taken from position 4, giving "4321".
    const std::string pid = r.out.substr(r.out.rfind("pid ") + 4, r.out.size() - r.out.rfind("pid ") - 5);
    ASSERT_FALSE(pid.empty()) << r.out;
    // The JVM names its performance folder after the user, so the name is looked up by user id and
    // not taken from the environment.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    for (const std::string& left : {"/tmp/.java_pid" + pid, "/tmp/hsperfdata_" + std::string(user->pw_name) + "/" + pid}) {
        // A file older than the run is another process's that had the same id.
        struct stat st {};
        // lstat looks at the entry itself, so a link with nothing behind it would be noticed as
        // well.
        const bool left_by_this_run = lstat(left.c_str(), &st) == 0 && st.st_mtime >= started;
        EXPECT_FALSE(left_by_this_run) << left << " was left behind";
    }
}

// The script the README points at runs cleanly from any folder and writes
// its pictures there: the menu, then a hand dealt at Jacks or Better.
TEST(Runner, TheDemonstrationScriptShowsTheMenuAndADealtHand) {
    vqtest::TempDir dir;
    // The script names its pictures without a folder, so they land where the command was started.
    // For the same reason the paths of the runner and the script must be absolute to work after
    // the cd.
    Outcome r = run("cd " + dir.path() + " && " + kRunner + " --headless --frames 1800 --documents " +
                    dir.file("docs") + " --script " + VQ_DEMO_SCRIPT);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: GL context lost and made anew")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: screenshot of frame 1630 written to " + dir.file("demo-menu.png"))) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: screenshot of frame 1790 written to " + dir.file("demo-hand.png"))) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: 1800 frames run")) << r.out;
    EXPECT_EQ(r.out.find("warning"), std::string::npos) << r.out;  // every event within them
    auto rgb = [](std::uint32_t p) { return std::array<int, 3>{int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)}; };
    platform::Image menu, hand;
    ASSERT_TRUE(menu.initWithPngFile(dir.file("demo-menu.png"))) << menu.error();
    ASSERT_TRUE(hand.initWithPngFile(dir.file("demo-hand.png"))) << hand.error();
    // The menu's Jacks or Better button (#2060c0), drawn after the lost context.
    const auto jacks = rgb(menu.pixelAt(250, 300));
    EXPECT_NEAR(jacks[0], 0x20, 12);
    EXPECT_NEAR(jacks[1], 0x60, 12);
    EXPECT_NEAR(jacks[2], 0xc0, 12);
    // Five faces up: each card's white face near its top (cards centred at
    // (86 i + 67, 135) of the 480 x 320 design, 56 x 78), the felt between them.
    for (int i = 0; i < 5; ++i) {
        // The design is drawn at twice its size: card 0 is at x = 2 x 67 = 134 and card 4 at 2 x
        // 411 = 822. Cards reach from 135 - 39 = 96 to 135 + 39 = 174, so height 168 is 6 units
        // below their top edge. Picture rows count downwards, hence 640 - 336 = 304.
        const unsigned x = unsigned(2 * (86 * i + 67)), y = 640 - 2 * 168;
        const auto face = rgb(hand.pixelAt(x, y));
        // All three channels must be high: white, and not a red or black mark of the card.
        for (int c : face) EXPECT_GE(c, 0xc0) << "card " << i;
        // There is no card to the right of the fifth, so no gap to look at.
        if (i == 4) continue;
        // 86 pixels are 43 design units, half the way to the next centre. Cards end 28 units from
        // their centre, so the point lies 15 units clear of both neighbours.
        const auto felt = rgb(hand.pixelAt(x + 86, y));
        EXPECT_LT(felt[0], 0x40) << "between cards " << i;
    }
}

TEST(Runner, RunsInAWindowUnderXvfb) {
    // Asks the shell whether the tool can be found, so a machine without it skips the test instead
    // of failing it.
    if (run("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("script.txt"), "10 tap 100 100\n20 back\n");
    // The option -a takes a free display number, so tests running side by side do not collide. The
    // screen is larger than the 960 x 640 window, and --window makes a window that cannot be
    // opened an error.
    Outcome r = run("xvfb-run -a -s '-screen 0 1280x800x24' " + std::string(VQ_RUNNER) +
                " --window --frames 30 --documents " + dir.file("docs") + " --script " + dir.file("script.txt") +
                " --screenshot 29:" + dir.file("w.png"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "velqora: window 960x640")) << r.out;
    platform::Image image;
    EXPECT_TRUE(image.initWithPngFile(dir.file("w.png"))) << image.error();
}

// Works on the reader alone, without starting the runner, so it can look at the events themselves.
TEST(RunnerScript, ReadsEventsByFrameAndNamesTheBadLine) {
    using K = vqhost::ScriptEvent::Kind;
    vqhost::Script s;
    std::string error;
    // The comment and the empty line give no events. Frame 3 gets two, kept in the order written:
    // the press of the tap, then the back key.
    ASSERT_TRUE(s.parse("# comment\n\n3 tap 10 20\n3 back\n7 move 2 1.5 2.5\n9 screenshot a.png\n", &error)) << error;
    ASSERT_EQ(s.eventsAt(3).size(), 2u);
    EXPECT_EQ(s.eventsAt(3)[0].kind, K::Down);
    EXPECT_EQ(s.eventsAt(3)[1].kind, K::Back);
    ASSERT_EQ(s.eventsAt(4).size(), 1u);  // the tap lifts a frame later
    EXPECT_EQ(s.eventsAt(4)[0].kind, K::Up);
    EXPECT_FLOAT_EQ(s.eventsAt(7)[0].x, 1.5f);
    EXPECT_EQ(s.eventsAt(7)[0].id, 2);
    EXPECT_EQ(s.eventsAt(9)[0].path, "a.png");
    // The screenshot at frame 9 is the latest event, later than the tap's lift at frame 4.
    EXPECT_EQ(s.lastFrame(), 9);

    // A '#' word ends the line; a '#' inside a word is part of it.
    vqhost::Script commented;
    // The '#' also counts as the start of a word after a tab, and the last line is a comment as a
    // whole although a good event follows its '#'.
    ASSERT_TRUE(commented.parse("3 back # the back key\n4 screenshot a#b.png #shot\n5 tap 1 2\t# tap\n#6 home\n",
                                &error))
        << error;
    EXPECT_EQ(commented.eventsAt(3).at(0).kind, K::Back);
    EXPECT_EQ(commented.eventsAt(4).at(0).path, "a#b.png");
    EXPECT_EQ(commented.eventsAt(5).at(0).kind, K::Down);
    EXPECT_EQ(commented.lastFrame(), 6);  // the tap's lift

    const struct {
        const char* text;
        const char* error;
    } named[] = {
        {"1.5 back\n", "script line 1: the frame \"1.5\" is not a whole number"},
        {"2147483648 back\n", "script line 1: the frame \"2147483648\" is too large (at most 2147483647)"},
        {"7 jump 1 2\n", "script line 1: unknown action \"jump\""},
        {"7 # no action\n", "script line 1: expected an action after the frame"},
    };
    for (const auto& c : named) {
        // Parses into a new Script each time, so nothing of an earlier case can remain.
        EXPECT_FALSE(vqhost::Script().parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }

    vqtest::TempDir folder;
    // A missing file and a folder. On Linux a folder can be opened for reading and fails only when
    // it is read, so a check of the opening alone would miss it.
    for (const std::string& unreadable : {std::string("/no/such/script.txt"), folder.path()}) {
        EXPECT_FALSE(vqhost::Script().load(unreadable, &error)) << unreadable;
        EXPECT_EQ(error, "cannot read the script " + unreadable);
    }

    // Typing: the rest of the line, spaces inside kept; the two keys.
    vqhost::Script typing;
    // The spaces before the words and the space and carriage return after them are dropped, while
    // the two spaces inside stay.
    ASSERT_TRUE(typing.parse("5 text  me@example.org  and 42 \r\n6 key backspace\n6 key return\n", &error)) << error;
    ASSERT_EQ(typing.eventsAt(5).size(), 1u);
    EXPECT_EQ(typing.eventsAt(5)[0].kind, K::Text);
    EXPECT_EQ(typing.eventsAt(5)[0].text, "me@example.org  and 42");
    ASSERT_EQ(typing.eventsAt(6).size(), 2u);
    EXPECT_EQ(typing.eventsAt(6)[0].kind, K::Key);
    // Both keys have the same kind and differ in their text: empty for backspace, a newline for
    // return. An empty text is thus a valid key event.
    EXPECT_EQ(typing.eventsAt(6)[0].text, "");
    EXPECT_EQ(typing.eventsAt(6)[1].text, "\n");

    // Signs, fractions and exponents are no frame numbers, and missing or surplus words are errors
    // too. In "4#comment" the '#' stands inside a word, so the whole word is taken for the frame.
    // A text of spaces only counts as no text.
    const char* bad[] = {"x back\n", "-1 back\n", "4\n", "4 tap 1\n", "4 back now\n", "4 down 1 2\n",
                         "4 screenshot\n", "4 screenshot a b\n", "1.5 back\n", "1e3 back\n", "+4 back\n",
                         "99999999999999999999 back\n", "4#comment\n", "4 text\n", "4 text   \n", "4 key\n",
                         "4 key escape\n", "4 key return now\n"};
    for (const char* text : bad) {
        vqhost::Script b;
        EXPECT_FALSE(b.parse(std::string("1 home\n") + text, &error)) << text;
        EXPECT_EQ(error.rfind("script line 2:", 0), 0u) << error;
    }
}

TEST(Runner, ReachesItsOwnGameServerUnlessGivenOne) {
    vqtest::TempDir dir;
    // The port is left out of the check because it can differ from run to run.
    Outcome own = run(std::string(VQ_RUNNER) + " --headless --frames 5 --documents " + dir.file("docs"));
    EXPECT_EQ(own.status, 0) << own.out;
    EXPECT_NE(own.out.find("velqora: game server http://127.0.0.1:"), std::string::npos) << own.out;
    // With --server the runner must not announce a server of its own, and these few frames must
    // end with status 0.
    Outcome given = run(std::string(VQ_RUNNER) + " --headless --frames 5 --server http://127.0.0.1:9/rpc/ --documents " +
                        dir.file("docs"));
    EXPECT_EQ(given.status, 0) << given.out;
    EXPECT_EQ(given.out.find("velqora: game server"), std::string::npos) << given.out;
}

// The Java side keeps nothing of the calls in a game run: with a 2 MB store,
// every background write used to stay on the Java heap until saves failed.
TEST(Runner, ManyBackgroundCyclesWithALargeStoreLoseNoSave) {
    vqtest::TempDir dir;
    // Two million characters make each save large, so 60 cycles would pile up at least 120 MB if
    // the contents were held on to.
    const std::string blob(2 * 1000 * 1000, 'c');
    // Put in place before the start, so the game loads the large store and writes it back at each
    // trip to the background.
    vqtest::writeFile(dir.file("docs/standardUserDefaults.json"),
                      "{\"isAppInstalled\":true,\"blob\":\"" + blob + "\"}");
    const int kCycles = 60;
    std::string script;
    // Each cycle takes two frames: cycle 0 uses frames 2 and 3, cycle 59 frames 120 and 121. The
    // run has 2 x 60 + 5 = 125 frames, so every event falls inside it.
    for (int i = 0; i < kCycles; ++i)
        script += std::to_string(2 + 2 * i) + " background\n" + std::to_string(3 + 2 * i) + " foreground\n";
    vqtest::writeFile(dir.file("script.txt"), script);
    Outcome r = run(std::string(VQ_RUNNER) + " --headless --frames " + std::to_string(2 * kCycles + 5) +
                    " --documents " + dir.file("docs") + " --script " + dir.file("script.txt"));
    // Failure messages are cut to 4000 characters, as the output may be long.
    EXPECT_EQ(r.status, 0) << r.out.substr(0, 4000);
    EXPECT_EQ(r.out.find("was not saved"), std::string::npos) << r.out.substr(0, 4000);
    EXPECT_EQ(r.out.find("OutOfMemoryError"), std::string::npos) << r.out.substr(0, 4000);
    // The whole blob must still be there at the end, which a shortened or half-written file would
    // not satisfy.
    EXPECT_NE(vqtest::readFile(dir.file("docs/standardUserDefaults.json")).find(blob), std::string::npos);
}

// A relative documents folder is the same folder at the next start: the
// saved game is read back, not moved aside as unreadable.
TEST(Runner, ARelativeDocumentsFolderKeepsTheSavedGame) {
    vqtest::TempDir dir;
    // The second path leads through a folder "here" that does not exist, so it has to be shortened
    // as text to docs2.
    const struct {
        const char* how;
        const char* folder;
    } cases[] = {
        {"--documents docs", "docs"},
        {"--documents ./here/../docs2/", "docs2"},
    };
    for (const auto& c : cases) {
        // The first start writes the saved game and the second must read it.
        for (int start = 0; start < 2; ++start) {
            // The variable names another folder to show that the option outranks it.
            Outcome r = run("cd " + dir.path() + " && VELQORA_DOCUMENTS=env-docs " + kRunner + " --headless --frames 5 " +
                            c.how);
            EXPECT_EQ(r.status, 0) << r.out;
            // The folder is reported in full, without "./", ".." or the slash at the end.
            EXPECT_TRUE(hasLine(r.out, "velqora: documents folder " + dir.file(c.folder))) << r.out;
            EXPECT_EQ(r.out.find("cannot be read"), std::string::npos) << c.how << " start " << start << "\n" << r.out;
        }
        // Looks at the file names too: a saved game moved aside would show here even if no message
        // had been printed.
        for (const auto& entry : std::filesystem::directory_iterator(dir.file(c.folder)))
            EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
        EXPECT_NE(vqtest::readFile(dir.file(std::string(c.folder) + "/standardUserDefaults.json")).find("\"isAppInstalled\""),
                  std::string::npos);
    }
    // Now without the option, so the variable is used, and its relative folder is likewise taken
    // from where the run started. The second run reads back what the first one saved.
    Outcome env = run("cd " + dir.path() + " && VELQORA_DOCUMENTS=env-docs " + kRunner + " --headless --frames 5");
    EXPECT_TRUE(hasLine(env.out, "velqora: documents folder " + dir.file("env-docs"))) << env.out;
    env = run("cd " + dir.path() + " && VELQORA_DOCUMENTS=env-docs " + kRunner + " --headless --frames 5");
    EXPECT_EQ(env.out.find("cannot be read"), std::string::npos) << env.out;
}

// The calls file names the calls, never the player's ids: the saved game id
// and guest id appear as their lengths, as a saved file's contents do.
TEST(Runner, TheCallsFileWithholdsThePlayersIds) {
    vqtest::TempDir dir;
    // No --frames, so the run has its default length, in which the game gets to save both ids.
    Outcome r = run(kRunner + " --headless --documents " + dir.file("docs") + " --calls " + dir.file("calls.txt"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string calls = vqtest::readFile(dir.file("calls.txt"));
    const std::string properties = vqtest::readFile(dir.file("docs/MiscManager.properties"));
    int ids = 0;
    // The properties file puts "s." before the names of its strings, while the calls file has the
    // bare name. The '=' keeps a longer name with the same beginning from matching.
    for (const char* key : {"s.uniqueGameID=", "s.oldGuestID="}) {
        const std::size_t at = properties.find(key);
        ASSERT_NE(at, std::string::npos) << properties;
        const std::size_t from = at + std::strlen(key);
        // The value runs from behind the '=' to the end of its line.
        const std::string id = properties.substr(from, properties.find('\n', from) - from);
        // An empty or very short id would turn up in the calls by chance, and the search below
        // would prove nothing.
        ASSERT_GE(id.size(), 8u) << properties;
        EXPECT_EQ(calls.find(id), std::string::npos) << key << " " << id;
        // Skips the two characters "s.", and the next line drops the '=': "s.uniqueGameID="
        // becomes the call's argument "uniqueGameID". An id of 36 bytes must then be followed by
        // "<withheld: 36 bytes>".
        const std::string saved = std::string("MiscManager.SaveString\t") + (key + 2);
        EXPECT_NE(calls.find(saved.substr(0, saved.size() - 1) + "\t<withheld: " + std::to_string(id.size()) + " bytes>\n"),
                  std::string::npos)
            << calls;
        ++ids;
    }
    EXPECT_EQ(ids, 2);
}

// The help names every script action.
TEST(Runner, TheHelpListsEveryScriptAction) {
    Outcome r = run(kRunner + " -h");
    ASSERT_EQ(r.status, 0);
    // Each entry is looked for word for word, arguments included, so a change in the help's
    // wording has to be made here too. The last one is an option and not a script action.
    for (const char* action : {"tap X Y", "down|move|up|cancel ID X Y", "back", "home", "background", "foreground",
                               "lose-context", "screenshot FILE", "text WORDS", "key backspace|return", "server-down",
                               "server-up [DIR]", "--last-frame FILE"})
        EXPECT_NE(r.out.find(action), std::string::npos) << action << "\n" << r.out;
}

// A game without its package fails with the reason, before the JVM starts.
TEST(Runner, AMissingOrUnreadablePackageFailsTheRun) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("text.zip"), "not an archive");
    vqtest::writeFile(dir.file("empty.zip"), "");
    // A folder with a .zip name exists and so is not reported as missing; like the text and the
    // empty file, it must be refused for its contents.
    std::filesystem::create_directories(dir.file("folder.zip"));
    const struct {
        std::string package;
        std::string reason;
    } cases[] = {
        {dir.file("missing.zip"), "No such file or directory"},
        {dir.file("text.zip"), "not a zip archive"},
        {dir.file("empty.zip"), "not a zip archive"},
        {dir.file("folder.zip"), "not a zip archive"},
    };
    for (const auto& c : cases) {
        // The variable takes the place of the usual package for this one command.
        Outcome r = run("VELQORA_PACKAGE=" + c.package + " " + kRunner + " --headless --frames 3 --documents " +
                        dir.file("docs"));
        EXPECT_EQ(r.status, 1) << r.out;
        // The whole line is compared, path and reason together, so each case must give its own
        // reason and not a general failure.
        EXPECT_TRUE(hasLine(r.out, "velqora: cannot open the package " + c.package + ": " + c.reason)) << r.out;
        EXPECT_TRUE(hasLine(r.out, "velqora: run FAILED")) << r.out;
        EXPECT_EQ(r.out.find("clean run"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("JVM up"), std::string::npos) << r.out;
    }
}

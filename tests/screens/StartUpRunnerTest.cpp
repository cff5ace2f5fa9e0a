// The game's start-up in the host runner, on its own local game server: the
// splash, the queued steps and the main menu in screenshots, the server
// going away and coming back, a forced update and maintenance, the quit
// pop-up ending the run, and a second run finding the same player.
#include "Command.h"
#include "RunnerOutput.h"
#include "ScreenshotPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::Rgb;
Rgb at(const platform::Image& image, float x, float y) { return vqtest::designPixel(image, x, y); }

bool near(Rgb c, std::uint32_t rgb) {
    return std::abs(c.r - int(rgb >> 16)) <= 8 && std::abs(c.g - int((rgb >> 8) & 0xff)) <= 8 &&
           std::abs(c.b - int(rgb & 0xff)) <= 8;
}

::testing::AssertionResult is(const platform::Image& image, float x, float y, std::uint32_t rgb) {
    const Rgb c = at(image, x, y);
    if (near(c, rgb)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ") at (" << x << ", " << y
                                         << ") where #" << std::hex << rgb << " was expected";
}

// Places of the art (assets/atlases.manifest), in design points, y up.
const float kJacksX = 160, kJacksY = 134;      // the Jacks or Better button below its caption: #2060c0
const float kTitleX = 120, kTitleY = 179;      // the start-up screen's title: #f0d890
const float kBadgeX = 321, kBadgeY = 116;      // the free-coins badge: #f02828
const float kPopUpX = 372, kPopUpY = 245;      // the quit pop-up's background: #f0e6c8
// Surface pixels (top left) of the quit pop-up's buttons.
const char* const kYes = "472 436";
const char* const kNo = "660 436";

bool isMenu(const platform::Image& image) { return near(at(image, kJacksX, kJacksY), 0x2060c0); }
bool isStartUp(const platform::Image& image) { return near(at(image, kTitleX, kTitleY), 0xf0d890); }

// The start-up screen's gauge: its fill (#40d040, inside a border of one
// point) in a trough (#d8d8d0) from (164, 84) to (316, 160), metered from its
// top edge. Returns the filled share of its height, or -1 when a column does
// not read as one filled part at the top over one empty part below, across
// its whole width.
float gaugeFill(const platform::Image& image) {
    const float top = 158.5f, bottom = 84.5f;
    int firstFilled = -1;
    for (float x = 212; x < 312; x += 7) {  // right of the percentage
        int filled = 0;
        bool empty = false;
        for (float y = top; y > bottom; y -= 1) {
            const Rgb c = at(image, x, y);
            if (near(c, 0x40d040) && !empty) ++filled;
            else if (near(c, 0xd8d8d0)) empty = true;
            else return -1;
        }
        if (firstFilled >= 0 && std::abs(filled - firstFilled) > 1) return -1;
        firstFilled = filled;
    }
    return float(firstFilled) / (top - bottom);
}

struct GameRun {
    vqtest::CommandOutcome outcome;
    std::vector<std::string> calls;  // "Class.method<TAB>arg..." lines
};

class StartUp : public ::testing::Test, public vqtest::RunnerOutput {
protected:
    // Runs the game on the documents and server folders of this test.
    GameRun run(long frames, const std::string& script, const std::vector<long>& shots,
            const std::string& serverFolder = "") {
        vqtest::writeFile(dir.file("script.txt"), script);
        std::string command = "VELQORA_SERVER_DATA_FOLDER=" + (serverFolder.empty() ? dir.file("server") : serverFolder) +
                              " " + VQ_RUNNER + " --headless --frames " + std::to_string(frames) + " --documents " +
                              dir.file("docs") + " --script " + dir.file("script.txt") + " --calls " +
                              dir.file("calls.txt");
        for (long f : shots) command += " --screenshot " + std::to_string(f) + ":" + shot(f);
        GameRun r;
        r.outcome = vqtest::runCommand(command);
        std::istringstream lines(vqtest::readFile(dir.file("calls.txt")));
        for (std::string line; std::getline(lines, line);) r.calls.push_back(line);
        return r;
    }
    static std::vector<std::string> callsOf(const GameRun& r, const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& c : r.calls)
            if (c == name || c.rfind(name + "\t", 0) == 0) out.push_back(c);
        return out;
    }
    // The server methods whose replies arrived, in order.
    static std::vector<std::string> replies(const std::string& out) {
        std::vector<std::string> methods;
        const std::string mark = "Firing from DataConnection : ";
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
            const std::size_t start = at + mark.size();
            const std::string method = out.substr(start, out.find(',', start) - start);
            methods.push_back(method);
        }
        return methods;
    }
    static int count(const std::string& out, const std::string& text) {
        int n = 0;
        for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }
};

} // namespace

TEST_F(StartUp, AFreshPlayerReachesTheMenuAndQuitsAndComesBackTheSame) {
    // The first-time question (on top, drawing nothing) closes on back; then
    // back asks the quit question; down on No and up on Yes fire nothing;
    // Yes ends the run.
    // Down on "Having Trouble ?", up on "Contact Support": the support page.
    // Frames leave room for replies that take many frames on a busy machine.
    const std::string script = std::string("700 down 1 740 614\n701 up 1 896 614\n1700 back\n1740 back\n") +
                               "1755 down 1 " + kNo + "\n1760 up 1 " + kYes + "\n1780 down 1 " + kYes + "\n1782 up 1 " +
                               kYes + "\n";
    const std::vector<long> startUp = {400, 600, 780};
    GameRun first = run(2400, script, {5, startUp[0], startUp[1], startUp[2], 800, 1720, 1770});
    ASSERT_EQ(first.outcome.status, 0) << first.outcome.out;
    const std::string& out = first.outcome.out;
    EXPECT_NE(out.find("velqora: the activity finished"), std::string::npos) << out;
    EXPECT_NE(out.find("velqora: clean run"), std::string::npos) << out;

    // Seven steps, in order, each reply completing its own (the bonus timers
    // come with the player's data; a new player's blob is sent meanwhile).
    const std::vector<std::string> order = {"GameData.getGameConfig", "GameData.getGameData", "User.getCrossPromo",
                                            "User.getGameId", "User.getData", "User.getCountryCode"};
    const std::vector<std::string> got = replies(out);
    std::size_t from = 0;
    for (const std::string& method : order) {
        std::size_t i = from;
        while (i < got.size() && got[i] != method) ++i;
        ASSERT_LT(i, got.size()) << method << " after the one before it\n" << out;
        from = i + 1;
    }
    EXPECT_EQ(std::count(got.begin(), got.end(), "GameData.getGameConfig"), 1);
    const char* steps[] = {"\"Loading game configuration\"", "\"Loading game data\"", "\"Setting up fresh deck\"",
                           "\"Initiating the poker machine\"", "\"Shuffling the cards\"", "\"Stacking the chips\"",
                           "\"Burning the top card\""};
    std::size_t last = 0;
    for (int i = 0; i < 7; ++i) {
        const std::size_t at = out.find("step " + std::to_string(i + 1) + " " + steps[i] + " starts");
        ASSERT_NE(at, std::string::npos) << steps[i] << "\n" << out;
        EXPECT_GT(at, last) << steps[i];
        last = at;
    }
    EXPECT_EQ(out.find("step 8"), std::string::npos) << "seven steps without Facebook";
    EXPECT_EQ(out.find("no-network pop-up"), std::string::npos);

    // What the player sees: the splash, the start-up screen at least 700
    // updates after its first step, the menu, the quit question over it.
    EXPECT_TRUE(is(image(5), 60, 300, 0xc88a1e)) << "the splash, nearly whole";
    EXPECT_TRUE(isStartUp(image(800))) << "the bar needs 700 updates";
    // The gauge fills from its top down, as the screen meters it; the black
    // percentage reads in its lower left, on the fill or on the trough.
    bool partly = false;
    for (long f : startUp) {
        const platform::Image screen = image(f);
        ASSERT_TRUE(isStartUp(screen)) << "frame " << f;
        const float fill = gaugeFill(screen);
        EXPECT_GE(fill, 0) << "frame " << f << ": the gauge filled from its top";
        partly = partly || (fill > 0.05f && fill < 0.95f);
        int ink = 0;
        for (float y = 86; y < 98; y += 0.5f)
            for (float x = 168; x < 200; x += 0.5f) ink += at(screen, x, y).r < 60 && at(screen, x, y).g < 60;
        EXPECT_GT(ink, 40) << "frame " << f << ": the percentage";
    }
    EXPECT_TRUE(partly) << "a gauge partly filled";
    EXPECT_FALSE(isMenu(image(800)));
    const platform::Image menu = image(1720);
    EXPECT_TRUE(isMenu(menu));
    EXPECT_TRUE(is(menu, kBadgeX, kBadgeY, 0xf02828)) << "both bonuses of a new player are ready";
    int white = 0;
    for (float x = 62; x < 298; x += 0.5f) white += near(at(menu, x, 75), 0xffffff);
    EXPECT_GT(white, 10) << "the balance label";
    const platform::Image quit = image(1770);
    EXPECT_TRUE(is(quit, kPopUpX, kPopUpY, 0xf0e6c8)) << "the quit question stays after down on No, up on Yes";
    EXPECT_FALSE(isMenu(quit)) << "the menu is dimmed under it";

    EXPECT_EQ(callsOf(first, "Velqora.QuitGame").size(), 1u);
    EXPECT_EQ(callsOf(first, "MiscManager.SetAutomaticSleepModeDisable"),
              std::vector<std::string>{"MiscManager.SetAutomaticSleepModeDisable\tfalse"});
    EXPECT_EQ(callsOf(first, "Velqora.setIsLaunchFromNotification").size(), 0u) << "not launched from a notification";
    const auto tickets = callsOf(first, "MiscManager.ShowSupportTicket");
    ASSERT_EQ(tickets.size(), 1u) << first.outcome.out;
    const std::string page = "MiscManager.ShowSupportTicket\thttps://support.velqora.invalid/open.php?appid=100000000000001&uid=";

    // The player is the server's: a second run on the same folders finds it.
    const Json::Value before = defaults();
    ASSERT_FALSE(before["UniqueUserId"].asString().empty());
    EXPECT_EQ(tickets[0], page + before["UniqueUserId"].asString()) << "a stored \"\" falls back to the game id";
    EXPECT_TRUE(before["isTutorialStarted"].asBool()) << "the first-time question was asked";
    // A returning player has done the tutorial: no question, the menu itself.
    GameRun second = run(1800, "", {1750});
    ASSERT_EQ(second.outcome.status, 0) << second.outcome.out;
    EXPECT_TRUE(isMenu(image(1750)));
    EXPECT_TRUE(defaults()["isTutorialCompleted"].asBool());
    const Json::Value after = defaults();
    EXPECT_EQ(after["UniqueUserId"].asString(), before["UniqueUserId"].asString());
    EXPECT_EQ(after["totalCoins"].asInt(), before["totalCoins"].asInt());
    EXPECT_EQ(second.outcome.out.find("new player"), std::string::npos) << second.outcome.out;
}

TEST_F(StartUp, AStepFailsWhileTheServerIsAwayAndRunsAgainWhenThePopUpCloses) {
    // Each close of the pop-up repeats the step; once the server is back the
    // queue goes on to the menu.
    GameRun r = run(2500, "20 server-down\n500 back\n700 server-up\n800 back\n2300 back  # the first-time question\n", {2350});
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.out;
    const std::string& out = r.outcome.out;
    EXPECT_EQ(count(out, "step 1 waits for the no-network pop-up"), 2) << out;
    EXPECT_EQ(count(out, "step 1 \"Loading game configuration\" starts"), 3) << out;
    EXPECT_NE(out.find("step 7 \"Burning the top card\" starts"), std::string::npos) << out;
    EXPECT_TRUE(isMenu(image(2350))) << out;
}

TEST_F(StartUp, AForcedUpdateOrMaintenanceHoldsTheStartUp) {
    vqtest::writeFile(dir.file("update/GameConfig.json"), R"({"forceUpdate":1})");
    GameRun update = run(1200, "", {1199}, dir.file("update"));
    ASSERT_EQ(update.outcome.status, 0) << update.outcome.out;
    const auto alerts = callsOf(update, "MiscManager.ShowUpdateAlertView");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("MiscManager.ShowUpdateAlertView\tUpdate is available!\t"
                              "Good news! A new version of the game is available.\tUpdate\thttp",
                              0),
              0u)
        << alerts[0];
    EXPECT_TRUE(isStartUp(image(1199))) << "no menu";
    EXPECT_EQ(update.outcome.out.find("step 2 "), std::string::npos);

    // Maintenance: its three texts; a return to the foreground (the server
    // serving normally again) starts over, to the menu.
    vqtest::writeFile(dir.file("closed/GameConfig.json"),
                      R"({"forceUpdate":0,"config":{"isMaintenance":1,"maintenanceTitle":"Closed",)"
                      R"("maintenaceMessage":"Back at ten","maintenanceButtonTitle":"Later"}})");
    GameRun closed = run(2400, "400 server-up " + dir.file("server") + "\n420 background\n440 foreground\n2300 back\n", {399, 2350},
                     dir.file("closed"));
    ASSERT_EQ(closed.outcome.status, 0) << closed.outcome.out;
    EXPECT_EQ(callsOf(closed, "MiscManager.ShowMaintenanceModeAlertView"),
              std::vector<std::string>{"MiscManager.ShowMaintenanceModeAlertView\tClosed\tBack at ten\tLater"});
    EXPECT_TRUE(isStartUp(image(399)));
    EXPECT_TRUE(isMenu(image(2350))) << closed.outcome.out;
}

TEST_F(StartUp, YesToTheFirstTimeQuestionPointsAtJacksOrBetterWhichOpensTheTable) {
    // Yes on the question; the menu tutorial lets a tap on Jacks or Better through.
    GameRun r = run(2300, "1700 tap 360 450\n1800 tap 320 324\n", {1760, 2250});
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.out;
    const platform::Image tutorial = image(1760);
    EXPECT_TRUE(is(tutorial, kJacksX, kJacksY, 0x2060c0)) << "the button the step is about, drawn above the dimmer";
    EXPECT_FALSE(is(tutorial, 428, 160, 0x5a8ac0)) << "the rest of the menu is dimmed";
    // The step's arrow above the button, pointing down at it: its shaft.
    EXPECT_TRUE(near(at(tutorial, 160, 210), 0xff8010) || near(at(tutorial, 160, 210), 0xffb050))
        << "the step's arrow, turning";
    EXPECT_FALSE(isMenu(image(2250))) << "the table replaced the menu\n" << r.outcome.out;
    EXPECT_FALSE(isStartUp(image(2250)));
}

TEST_F(StartUp, AGameWithoutACategoryHasADisabledButton) {
    // The packaged game data served without the Jokers Wild category.
    Json::Value data;
    {
        std::istringstream in(vqtest::readFile(VQ_GAME_DATA));
        Json::CharReaderBuilder b;
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(b, in, &data, &errors)) << errors;
    }
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& row : data["content"]["gameTypes"])
        if (row["id"].asString() != "jokerswild") kept.append(row);
    ASSERT_GT(kept.size(), 0u);
    data["content"]["gameTypes"] = kept;
    vqtest::writeFile(dir.file("server/GameData.json"), Json::writeString(Json::StreamWriterBuilder(), data));

    GameRun r = run(2000, "1700 back\n1760 tap 640 324\n", {1750, 1950});
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.out;
    EXPECT_NE(r.outcome.out.find("no category for the game \"jokerswild\": its button is disabled"), std::string::npos)
        << r.outcome.out;
    const platform::Image menu = image(1750);
    EXPECT_TRUE(isMenu(menu)) << "Jacks or Better stays";
    EXPECT_FALSE(is(menu, 320, 158, 0xc03060)) << "Jokers Wild greyed";
    EXPECT_TRUE(isMenu(image(1950))) << "a tap on it starts nothing";
}

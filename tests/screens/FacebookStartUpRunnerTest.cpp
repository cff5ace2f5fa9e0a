// The start-up on each state of the host's Facebook side, in the host runner
// with its own game server: logged out, logged in, a cached token whose
// silent log-in opens the session and one whose silent log-in fails. Each
// queues its own steps, shows each step's status text and the percentage
// step by step, sends its server calls in order and reaches the menu, whose
// Facebook button follows the log-in state in the last screenshot.
#include "Command.h"
#include "ScreenshotPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

const char* const kConfig = "Loading game configuration";
const char* const kData = "Loading game data";
const char* const kDeck = "Setting up fresh deck";
const char* const kProducts = "Initiating the poker machine";
const char* const kShuffle = "Shuffling the cards";
const char* const kChips = "Stacking the chips";
const char* const kSync = "Syncing with facebook";
const char* const kConnect = "Connecting to Facebook";
const char* const kBurn = "Burning the top card";

struct Case {
    const char* name;
    const char* facebook;  // the probe's VQ_FACEBOOK
    Texts steps;           // status texts of the steps, in the order they start
    std::vector<int> queued;  // the queue's length, each time it changes
    Texts replies;         // server methods answered, in order
    int silentLogIns;      // OpenSessionWithAllowLoginUI(false) calls
    int detailRequests;    // PopulateUserDetails calls
    bool silentFailure;    // the failed silent log-in is logged
    bool loggedIn;         // the menu shows Friends, else the log-in button
};

const Case kCases[] = {
    {"logged_out", "out", {kConfig, kData, kDeck, kProducts, kShuffle, kChips, kBurn}, {7},
     {"GameData.getGameConfig", "GameData.getGameData", "User.getCrossPromo", "User.getGameId", "User.getData",
      "User.getCountryCode"},
     0, 0, false, false},
    {"logged_in", "in", {kConfig, kData, kDeck, kProducts, "", kSync, kChips, kBurn}, {8},
     {"GameData.getGameConfig", "GameData.getGameData", "User.getCrossPromo", "User.getGameId", "User.syncWithFB",
      "User.getData", "User.getCountryCode"},
     0, 0, false, true},
    {"cached_token_opens", "token", {kConfig, kData, kDeck, kProducts, kConnect, kBurn, "", kSync, kChips}, {6, 9},
     {"GameData.getGameConfig", "GameData.getGameData", "User.getCrossPromo", "User.getCountryCode", "User.getGameId",
      "User.syncWithFB", "User.getData"},
     1, 1, false, false},
    {"cached_token_fails", "token-fail", {kConfig, kData, kDeck, kProducts, kConnect, kBurn}, {6},
     {"GameData.getGameConfig", "GameData.getGameData", "User.getCrossPromo", "User.getCountryCode"}, 1, 0, true,
     false},
};

bool near(vqtest::Rgb c, std::uint32_t rgb) {
    return std::abs(c.r - int(rgb >> 16)) <= 8 && std::abs(c.g - int((rgb >> 8) & 0xff)) <= 8 &&
           std::abs(c.b - int(rgb & 0xff)) <= 8;
}

// The probe's "TEST: <prefix>..." texts, without the prefix.
Texts probed(const std::string& out, const std::string& prefix) {
    Texts found;
    std::istringstream lines(out);
    const std::string mark = "TEST: " + prefix;
    for (std::string line; std::getline(lines, line);)
        if (std::size_t at = line.find(mark); at != std::string::npos) found.push_back(line.substr(at + mark.size()));
    return found;
}

Texts quoted(const Texts& texts) {
    Texts out;
    for (const std::string& t : texts) out.push_back("\"" + t + "\"");
    return out;
}

// The status texts of the steps as they start ("step N "text" starts").
Texts started(const std::string& out) {
    Texts found;
    for (int n = 1;; ++n) {
        const std::string mark = "step " + std::to_string(n) + " \"";
        const std::size_t at = out.find(mark);
        if (at == std::string::npos) return found;
        const std::size_t from = at + mark.size();
        found.push_back(out.substr(from, out.find("\" starts", from) - from));
    }
}

// The start-up steps' server methods whose replies arrived, each the first
// time, in order (the bonus timers, the blob and the coins come besides).
Texts replies(const std::string& out) {
    const Texts steps = {"GameData.getGameConfig", "GameData.getGameData", "User.getCrossPromo", "User.getGameId",
                         "User.syncWithFB", "User.getData", "User.getCountryCode"};
    Texts methods;
    const std::string mark = "Firing from DataConnection : ";
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        const std::string method = out.substr(start, out.find(',', start) - start);
        if (std::count(steps.begin(), steps.end(), method) && !std::count(methods.begin(), methods.end(), method))
            methods.push_back(method);
    }
    return methods;
}

int count(const Texts& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class FacebookStartUp : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(FacebookStartUp, QueuesItsStepsShowsTheirTextsAndReachesTheMenu) {
    const Case& c = GetParam();
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("script.txt"), "");
    const std::string shot = dir.file("menu.png");
    const std::string command = "VQ_FACEBOOK=" + std::string(c.facebook) + " VELQORA_SERVER_DATA_FOLDER=" +
                                dir.file("server") + " " + VQ_RUNNER + " --headless --frames 2600 --documents " +
                                dir.file("docs") + " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt") +
                                " --calls " + dir.file("calls.txt") + " --screenshot 2590:" + shot;
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string& out = r.out;

    EXPECT_EQ(started(out), c.steps) << out;
    std::vector<int> queued;
    for (const std::string& n : probed(out, "steps ")) queued.push_back(std::stoi(n));
    EXPECT_EQ(queued, c.queued);

    // The status label: its first text, then each completed step's text in
    // turn (an empty one empties it).
    EXPECT_EQ(probed(out, "first status "), Texts{"\"Checking internet connection...\""});
    EXPECT_EQ(probed(out, "status "), quoted(c.steps));

    // The percentage: every whole number from "0 %" to "100 %" in turn; a
    // queue that grows sets it back once.
    const Texts percents = probed(out, "percent ");
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), "\"0 %\"");
    EXPECT_EQ(percents.back(), "\"100 %\"");
    int drops = 0;
    for (std::size_t i = 1; i < percents.size(); ++i) {
        const int before = std::stoi(percents[i - 1].substr(1)), now = std::stoi(percents[i].substr(1));
        if (now < before) ++drops;
        else EXPECT_EQ(now, before + 1) << percents[i];
    }
    EXPECT_EQ(drops, static_cast<int>(c.queued.size()) - 1);

    EXPECT_EQ(replies(out), c.replies) << out;
    EXPECT_EQ(out.find("no-network pop-up"), std::string::npos) << out;

    Texts calls;
    {
        std::istringstream lines(vqtest::readFile(dir.file("calls.txt")));
        for (std::string line; std::getline(lines, line);) calls.push_back(line);
    }
    EXPECT_EQ(count(calls, "DNMFacebookManager.OpenSessionWithAllowLoginUI\tfalse"), c.silentLogIns);
    EXPECT_EQ(count(calls, "DNMFacebookManager.OpenSessionWithAllowLoginUI\ttrue"), 0) << "no log-in dialog";
    EXPECT_EQ(count(calls, "DNMFacebookManager.PopulateUserDetails"), c.detailRequests);
    EXPECT_EQ(out.find("[DNMFB] Silent log-in failed") != std::string::npos, c.silentFailure) << out;

    // The menu, its Facebook button as the log-in state says.
    EXPECT_EQ(probed(out, "menu").size(), 1u) << out;
    platform::Image menu;
    ASSERT_TRUE(menu.initWithPngFile(shot));
    EXPECT_TRUE(near(vqtest::designPixel(menu, 160, 134), 0x2060c0)) << "Jacks or Better";  // below its caption
    EXPECT_EQ(near(vqtest::designPixel(menu, 163, 9), 0x30a0a0), c.loggedIn) << "Friends";  // below their captions
    EXPECT_EQ(near(vqtest::designPixel(menu, 163, 9), 0x3050a0), !c.loggedIn) << "the log-in button";
}

INSTANTIATE_TEST_SUITE_P(Runner, FacebookStartUp, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

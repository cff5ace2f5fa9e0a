// Every text the game renders fits its box: scripted sessions of a new
// player through the runner reach each screen, and the probe reports each
// text a box cuts (a word wider than its box, or wrapped lines taller).
#include "ProbedRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqtest::tapAt;

namespace {

// Design places (480 x 320, y up): No to the first-time question; the
// menu's Jacks or Better, Jokers Wild, More Games, Settings, the store, Free
// Coins and Achievements; the table's New Hand, card 1 and Main Menu, the
// Awesome of an announcement and Double or Nothing; the Red bet; the
// store's and Settings' close; the free-coins Play.
const float kNo[] = {300, 95}, kJacks[] = {160, 158}, kJokers[] = {320, 158}, kMoreGames[] = {43, 26},
            kSettings[] = {119, 26}, kStore[] = {347, 26}, kFreeCoins[] = {300, 86}, kAchievements[] = {437, 100},
            kNewHand[] = {432, 14}, kCard1[] = {127, 150}, kAwesome[] = {240, 45}, kDoubleOrNothing[] = {425, 54},
            kRed[] = {42, 34}, kStoreClose[] = {419, 281}, kSettingsClose[] = {418, 268}, kPlay[] = {160, 160};
const long kAnswer = 1600, kMenu = 1640;

std::string tap(long frame, const float* at) { return tapAt(frame, at[0], at[1]); }
std::string back(long frame) { return std::to_string(frame) + " back\n"; }

struct Session {
    const char* name;
    const char* seeds;  // of the tables' deals
    std::string script;
    long frames;
    std::vector<const char*> screens;  // reached, in order
};

// The misfit lines of a run. A label's first render, of the engine's
// "Label" in 64 x 32 before the screen gives it its text and box, is no
// text of the game's.
std::vector<std::string> misfits(const std::string& out) {
    std::vector<std::string> lines;
    for (std::size_t at = out.find("TEST: misfit"); at != std::string::npos; at = out.find("TEST: misfit", at + 1)) {
        const std::string line = out.substr(at, out.find('\n', at) - at);
        const bool placeholder = line.rfind("TEST: misfit \"Label\" ", 0) == 0 && line.find(" in 64 x 32:") != std::string::npos;
        if (!placeholder) lines.push_back(line);
    }
    return lines;
}

std::vector<Session> sessions() {
    const long t = kMenu;
    std::vector<Session> all;
    // A first win at Jacks or Better (this seed, card 1 held: a pair of
    // kings), its announcement, then Double or Nothing with a red bet.
    all.push_back({"a Jacks or Better win and Double or Nothing", "9",
                   tap(kAnswer, kNo) + tap(t, kJacks) + tap(t + 100, kNewHand) + tap(t + 130, kCard1) +
                       tap(t + 150, kNewHand) + tap(t + 300, kAwesome) + tap(t + 400, kDoubleOrNothing) +
                       tap(t + 500, kRed),
                   t + 600,
                   {"vqr::GamePlayScreen", "vqr::AchievementDisplayScreen", "vqr::DoubleOrNothingMiniGameScreen"}});
    // A hand at Jokers Wild, then from the menu the store, More Games,
    // Settings and the achievements.
    all.push_back({"Jokers Wild, the store, More Games, Settings and the achievements", "1",
                   tap(kAnswer, kNo) + tap(t, kJokers) + tap(t + 100, kNewHand) + tap(t + 150, kNewHand) +
                       tap(t + 300, kAwesome) + tap(t + 320, kAwesome) + back(t + 340) + tap(t + 540, kStore) +
                       tap(t + 700, kStoreClose) + tap(t + 760, kMoreGames) + back(t + 920) +
                       tap(t + 980, kSettings) + tap(t + 1140, kSettingsClose) + tap(t + 1200, kAchievements),
                   t + 1360,
                   {"vqr::GamePlayScreen", "vqr::MenuScreen", "vqr::BuyWinterCoinsPopUpScreen", "vqr::MenuScreen",
                    "dunmere::MoreGamePopup", "vqr::MenuScreen", "vqr::SettingsScreen", "vqr::MenuScreen",
                    "vqr::AchievementPopupScreen"}});
    // Free coins, and the day's scratch card from it.
    all.push_back({"free coins and the scratch card", "",
                   tap(kAnswer, kNo) + tap(t, kFreeCoins) + tap(t + 160, kPlay), t + 400,
                   {"vqr::FreeCoinPopUpScreen", "vqr::ScratchScreen"}});
    return all;
}

} // namespace

TEST(TextFit, EveryTextOfTheScreensFitsItsBox) {
    for (const Session& s : sessions()) {
        SCOPED_TRACE(s.name);
        vqtest::ProbedRun run;
        run.setEnv("VQ_PROBE_TEXT_FIT", "1");
        if (*s.seeds) run.setEnv("VQ_PROBE_SEEDS", s.seeds);
        ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, s.frames, s.script, {s.frames - 1}));
        long from = 0;
        for (const char* screen : s.screens) {
            const vqtest::ProbedRun::Top* top = run.topFrom(screen, from);
            EXPECT_NE(top, nullptr) << screen << " not reached from frame " << from << "\n" << run.out();
            if (top) from = top->frame;
        }
        const std::vector<std::string> cut = misfits(run.out());
        std::string all;
        for (const std::string& line : cut) all += line + "\n";
        EXPECT_TRUE(cut.empty()) << all;
    }
}

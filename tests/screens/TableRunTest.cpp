// Hands played on the poker table in the host runner, reached from the menu
// of a real start-up on the runner's own game server, which serves pay rows
// of the test's own: New Hand, a hold, the draw, Bet One, Bet Max at Jacks
// or Better, then the same at Jokers Wild. The coins after each table equal
// those before plus the payouts minus the bets, computed here from the
// served rows, the columns played and the hands the log names; each hand
// matches the "Hand_lost" and "Hand_win" events of the Java calls file; the
// screenshots at the deal, the hold and the result show the dealt faces, the
// held marker and the lit row. And a new player who answers Yes is led
// through the tutorial's fixed hand.
#include "DesignPixels.h"
#include "ProbedRun.h"
#include "TableRunSupport.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using vqtest::Rgb;
using vqtest::at;
using vqtest::tapAt;

bool looksLike(Rgb c, int r, int g, int b, int tolerance = 30) { return vqtest::near(c, r, g, b, tolerance); }

// A card's middle: its suit's large pip (black clubs, red diamonds and
// hearts, black spades), or the joker's face.
Rgb faceOf(int card) {
    static const Rgb suits[] = {{0x18, 0x18, 0x18}, {0xd0, 0x1c, 0x1c}, {0xd0, 0x1c, 0x1c}, {0x18, 0x18, 0x18}};
    return card == 52 ? Rgb{0xf8, 0xea, 0xb0} : suits[card / 13];
}

// Each card's face, and its rank's glyph at its top-left corner in its
// suit's colour (red for diamonds and hearts), on it and not on another card.
void expectFaces(const platform::Image& shot, const std::vector<int>& cards) {
    for (int i = 0; i < 5; ++i) {
        const int card = cards[std::size_t(i)];
        const Rgb face = faceOf(card);
        EXPECT_TRUE(looksLike(at(shot, cardX(i), 135), face.r, face.g, face.b, 12)) << "card " << i << " face up";
        if (card == 52) continue;
        const bool red = card / 13 == 1 || card / 13 == 2;
        const vqtest::Box rank{cardX(i) - 27, 157, cardX(i) - 11, 173};
        EXPECT_GT(vqtest::countIn(shot, rank, red ? vqtest::redInk : vqtest::blackInk), 12) << "card " << i << "'s rank";
        EXPECT_EQ(vqtest::countIn(shot, rank, red ? vqtest::blackInk : vqtest::redInk), 0) << "card " << i << "'s rank";
    }
}

// Rows of the pay table lit by the glow (#c02020): bands of lines across
// the pay table where the glow shows beside the win banner, which lies over
// the table's middle from x 100 to 400 (the row's labels cover some of it;
// lines a few apart belong to one band).
int litRows(const platform::Image& shot) {
    int bands = 0;
    float last = -10;
    for (float y = 188; y < 318; y += 1) {
        int lit = 0;
        for (int x = 40; x < 460; x += 5)
            if ((x < 100 || x >= 400) && looksLike(at(shot, float(x), y), 0xc0, 0x20, 0x20, 60)) ++lit;
        if (lit <= 4) continue;
        if (y - last > 4) ++bands;
        last = y;
    }
    return bands;
}

// One table's three hands from `t`, the frame its game button is tapped:
// New Hand at column 0 holding card `hold`, Bet One and New Hand at column
// 1, Bet Max at column 5, then Main Menu. After each draw Awesome is tapped
// twice: it closes an achievement announcement, or stops the banner.
std::string tableHands(long t, int hold) {
    std::string s;
    s += tapAt(t + 100, kNewHandX, kButtonY);
    s += tapAt(t + 130, cardX(hold), 150);  // once the cards have turned
    s += tapAt(t + 150, kNewHandX, kButtonY);
    for (long h : {t + 300, t + 540, t + 760}) {
        s += tapAt(h, kAwesomeX, kAwesomeY);
        s += tapAt(h + 20, kAwesomeX, kAwesomeY);
    }
    s += tapAt(t + 340, kBetOneX, kButtonY);
    s += tapAt(t + 360, kNewHandX, kButtonY);
    s += tapAt(t + 380, kNewHandX, kButtonY);
    s += tapAt(t + 580, kBetMaxX, kButtonY);  // it deals
    s += tapAt(t + 600, kNewHandX, kButtonY);
    s += tapAt(t + 800, kMainMenuX, kButtonY);
    return s;
}

// Frames: the start-up reaches the menu and its first-time question by
// about frame 900; the answer waits until 1600 for a busy machine.
const long kAnswer = 1600, kJacksTable = 1640, kJokersTable = 2600;

} // namespace

TEST(TableFromTheMenu, HandsOfBothVariantsPayTheServedRowsAndMatchTheirEvents) {
    vqtest::ProbedRun run;
    const ServedRows served(run.serverFolder());
    // The deals are the deck's stream after the probe reseeds it at each
    // table: these seeds give Jacks or Better a win, then two losses, and
    // Jokers Wild a loss, a win, then a loss.
    run.setEnv("VQ_PROBE_SEEDS", "9,10");
    const std::string script = tapAt(kAnswer, kNoX, kAnswerY) + tapAt(kJacksTable, kJacksX, kGameY) +
                               tableHands(kJacksTable, 1) + tapAt(kJokersTable, kJokersX, kGameY) +
                               tableHands(kJokersTable, 0);
    const long t = kJacksTable, u = kJokersTable;
    ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, u + 900, script,
                        {t + 125, t + 140, t + 170, u + 125, u + 140, u + 170, u + 395}));
    const vqtest::ProbedRun::Top* question = run.topFrom("vqr::AreYouNewToVideoPokerPopUpScreen");
    ASSERT_TRUE(question && question->frame < kAnswer) << "the menu's question came late\n" << run.out();
    const long jacksOpen = frameOf(run, "table 1 opens seeded"), jokersOpen = frameOf(run, "table 2 opens seeded");
    ASSERT_GT(jacksOpen, kJacksTable) << run.out();
    ASSERT_GT(jokersOpen, kJokersTable) << run.out();

    // The hands the log names, in order, with the columns played.
    const std::vector<std::string> hands = loggedHands(run.out());
    ASSERT_EQ(hands.size(), 6u) << run.out();
    const int columns[] = {0, 1, 4, 0, 1, 4};
    struct Played {
        const Variant* variant;
        std::string key;
        int column, bet, win;
    };
    std::vector<Played> played;
    for (std::size_t i = 0; i < hands.size(); ++i) {
        const Variant& v = i < 3 ? kJacks : kJokers;
        ASSERT_EQ(hands[i].rfind(v.prefix, 0), 0u) << hands[i];
        const std::string key = hands[i].substr(std::string(v.prefix).size());
        played.push_back({&v, key, columns[i], served.bet(v, columns[i]), served.payout(v, key, columns[i])});
    }
    // Wins and losses at both tables, or the checks below prove less.
    for (int table = 0; table < 2; ++table) {
        int wins = 0;
        for (int i = 0; i < 3; ++i) wins += played[std::size_t(table * 3 + i)].win > 0;
        EXPECT_TRUE(wins > 0 && wins < 3) << "table " << table + 1 << " won " << wins << " of 3: pick other seeds";
    }

    // Coins: each table's opening balance plus its payouts minus its bets is
    // the next one's; the last is the stored balance after the sync.
    const vqtest::ProbedRun::Top* jacks = run.topFrom("vqr::GamePlayScreen", jacksOpen);
    const vqtest::ProbedRun::Top* jokers = run.topFrom("vqr::GamePlayScreen", jokersOpen);
    ASSERT_TRUE(jacks && jokers) << run.out();
    long expected = jacks->coins;
    for (int i = 0; i < 3; ++i) expected += played[std::size_t(i)].win - played[std::size_t(i)].bet;
    EXPECT_EQ(jokers->coins, expected) << "after Jacks or Better";
    for (int i = 3; i < 6; ++i) expected += played[std::size_t(i)].win - played[std::size_t(i)].bet;
    EXPECT_EQ(storedCoins(run), expected) << "after Jokers Wild";

    // Each deal's "Hand_lost" with its bet, each win's "Hand_win" with its payout.
    std::vector<std::string> wanted, got;
    char line[200];
    for (const Played& p : played) {
        std::snprintf(line, sizeof line, "Hand_lost %d", p.bet);
        wanted.push_back(line);
        if (p.win == 0) continue;
        std::snprintf(line, sizeof line, "Hand_win %d", p.win);
        wanted.push_back(line);
    }
    for (const std::string& call : run.callsOf("GoogleAnalyticsManager.LogGAEvent")) {
        char label[64];
        double value = 0;
        if (std::sscanf(call.c_str(), "GoogleAnalyticsManager.LogGAEvent\teconomy\t%*[a-z]\t%63[A-Za-z_]\t%lf", label,
                        &value) != 2)
            continue;
        std::snprintf(line, sizeof line, "%s %.0f", label, value);
        got.push_back(line);
    }
    EXPECT_EQ(got, wanted);

    // The Jacks or Better table's first hand: the dealt faces, the Deal
    // picture where New Hand was, the second card held, then the result.
    const std::vector<int> dealt = cardsAt(run, "202", jacksOpen);
    ASSERT_EQ(dealt.size(), 5u) << run.out();
    const platform::Image deal = run.shot(t + 125);
    expectFaces(deal, dealt);
    // Below their captions, the buttons' own colours.
    EXPECT_TRUE(looksLike(at(deal, kNewHandX - 34, 4), 0x10, 0xa0, 0xc0)) << "the Deal picture where New Hand was";
    const platform::Image held = run.shot(t + 140);
    // A held marker lies just above its card, from 175 to 188.
    EXPECT_TRUE(looksLike(at(held, cardX(1) - 20, 178), 0xf0, 0xe0, 0x20)) << "the second card's held marker";
    EXPECT_FALSE(looksLike(at(held, cardX(2) - 20, 178), 0xf0, 0xe0, 0x20)) << "the third card is not held";
    const platform::Image result = run.shot(t + 170);
    EXPECT_TRUE(looksLike(at(result, kNewHandX - 34, 4), 0xc0, 0x8a, 0x10)) << "New Hand again";
    EXPECT_FALSE(looksLike(at(result, cardX(1) - 20, 178), 0xf0, 0xe0, 0x20)) << "no held marker after the draw";
    EXPECT_EQ(litRows(result), played[0].win > 0 ? 1 : 0) << hands[0];

    // The Jokers Wild table's first hand: its faces (the joker's too), the
    // first card held, the row its result lights (none for a loss); and the
    // second hand's row.
    const std::vector<int> wild = cardsAt(run, "202", jokersOpen);
    ASSERT_EQ(wild.size(), 5u) << run.out();
    expectFaces(run.shot(u + 125), wild);
    // The first card and its marker lie beside the pay table's column highlight.
    EXPECT_TRUE(looksLike(at(run.shot(u + 140), cardX(0) - 20, 178), 0xf0, 0xe0, 0x20)) << "the first card's held marker";
    EXPECT_EQ(litRows(run.shot(u + 170)), played[3].win > 0 ? 1 : 0) << hands[3];
    EXPECT_EQ(litRows(run.shot(u + 395)), played[4].win > 0 ? 1 : 0) << hands[4];
    std::printf("hands:");
    for (const Played& p : played) std::printf(" %s%s at %d (%d, bet %d)", p.variant->prefix, p.key.c_str(), p.column + 1, p.win, p.bet);
    std::printf("\n");
}

TEST(TableFromTheMenu, ANewPlayerSaysYesAndTheTutorialDealsItsFixedHand) {
    vqtest::ProbedRun run;
    const ServedRows served(run.serverFolder());
    // Yes, the menu tutorial's Jacks or Better, then the table's steps: New
    // Hand, the first card, the fourth card, New Hand to draw.
    const long t = kJacksTable;
    std::string script = tapAt(kAnswer, kYesX, kAnswerY) + tapAt(t, kJacksX, kGameY);
    script += tapAt(t + 100, kNewHandX, kButtonY);
    script += tapAt(t + 120, cardX(0), 150);
    script += tapAt(t + 140, cardX(3), 150);
    script += tapAt(t + 160, kNewHandX, kButtonY);
    run.setEnv("VQ_PROBE_NOTIFICATIONS", "AddMenuScreenTutorial,tutorialCompleted");
    ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, t + 260, script, {t + 130}));
    const long yes = frameOf(run, "notification AddMenuScreenTutorial");
    EXPECT_GT(yes, kAnswer) << "Yes asks the menu for its tutorial\n" << run.out();
    const long menuStep = frameOf(run, "notification tutorialCompleted");
    EXPECT_GT(menuStep, kJacksTable) << "the menu's step ends as Jacks or Better opens";
    const long open = frameOf(run, "table 1 opens");
    ASSERT_GT(open, kJacksTable) << run.out();
    const vqtest::ProbedRun::Top* table = run.topFrom("vqr::TutorialScreen", open);
    ASSERT_TRUE(table) << "the table's own tutorial\n" << run.out();

    // Ace, jack, three, ace, two dealt; four aces and a ten drawn.
    EXPECT_EQ(cardsAt(run, "202", open), (std::vector<int>{12, 35, 40, 51, 0}));
    EXPECT_EQ(cardsAt(run, "203", open), (std::vector<int>{12, 25, 38, 51, 8}));
    EXPECT_EQ(loggedHands(run.out()), std::vector<std::string>{"jacksOrbetter_four_of_a_kind"});
    const int bet = served.bet(kJacks, 0), win = served.payout(kJacks, "four_of_a_kind", 0);
    EXPECT_EQ(storedCoins(run), table->coins - bet + win) << "type 8 paid at column 1";
    std::vector<std::string> events;
    for (const std::string& call : run.callsOf("GoogleAnalyticsManager.LogGAEvent"))
        if (call.find("\teconomy\t") != std::string::npos) events.push_back(call.substr(call.find("economy")));
    EXPECT_EQ(events, (std::vector<std::string>{"economy\tsink\tHand_lost\t" + std::to_string(bet) + ".0",
                                                 "economy\tsource\tHand_win\t" + std::to_string(win) + ".0"}));
    Json::Value defaults;
    ASSERT_TRUE(Json::Reader().parse(run.defaultsText(), defaults));
    EXPECT_EQ(defaults["bestHandData"], Json::Value(Json::objectValue)) << "no record";
    EXPECT_EQ(defaults["bestHandDataThisWeek"], Json::Value(Json::objectValue)) << "no weekly record";
    EXPECT_EQ(defaults["achievementDictionary"], Json::Value(Json::objectValue)) << "no achievement";
    EXPECT_EQ(defaults["totalRoundWon"].asInt(), 0) << "no won round counted";
    EXPECT_FALSE(defaults["isTutorialCompleted"].asBool()) << "the menu's Free Coins ends it";

    // After the first card's tap the overlay dims all but the fourth card,
    // which the next step points at, and the first (the others show 0.3 of
    // the white face, above the large pip): ace of clubs, jack of diamonds,
    // three of hearts, ace of spades, two of clubs.
    const platform::Image dealt = run.shot(t + 130);
    const Rgb white{0xfc, 0xfc, 0xf8};
    const Rgb faces[] = {white, white, white, white, white};
    for (int i = 0; i < 5; ++i) {
        const Rgb got = at(dealt, cardX(i), 160);
        const float k = i == 0 || i == 3 ? 1.0f : 0.3f;
        EXPECT_TRUE(looksLike(got, int(faces[i].r * k), int(faces[i].g * k), int(faces[i].b * k), 20))
            << "card " << i << ": " << got.r << ", " << got.g << ", " << got.b;
    }
}

// What a player sees of the game in the host runner's screenshots, from a
// real start-up on the runner's own game server: the first-time question,
// the menu, the quit question, and a hand at Jacks or Better. Buttons carry
// their captions at their places, cards show their rank and suit in their
// suit's colour at both corners, the win banner lies inside the table and
// the quit question inside the screen.
#include "DesignPixels.h"
#include "ProbedRun.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using vqtest::Box;
using vqtest::Rgb;
using vqtest::at;
using vqtest::blackInk;
using vqtest::countIn;
using vqtest::redInk;
using vqtest::tapAt;

// Caption ink: the near-white or near-black the art writes on a button.
bool captionInk(Rgb c) { return vqtest::near(c, 0xf8, 0xf8, 0xf8, 24) || vqtest::near(c, 0x20, 0x20, 0x20, 24); }

struct Button {
    const char* caption;
    Box box;
    Rgb fill;
};

// Each button shows its fill and, inside it, the ink of its caption.
void expectCaptions(const platform::Image& shot, const char* screen, const std::vector<Button>& buttons) {
    for (const Button& b : buttons) {
        const Box inner{b.box.x0 + 3, b.box.y0 + 3, b.box.x1 - 3, b.box.y1 - 3};
        const int area = int((inner.x1 - inner.x0) * (inner.y1 - inner.y0));
        const int ink = countIn(shot, inner, captionInk);
        const int fill = countIn(shot, inner, [&](Rgb c) { return vqtest::near(c, b.fill.r, b.fill.g, b.fill.b, 10); });
        EXPECT_GT(ink, area / 25) << screen << ": " << b.caption << "'s caption";
        EXPECT_LT(ink, area / 2) << screen << ": " << b.caption << " is a caption on a button";
        EXPECT_GT(fill, area / 3) << screen << ": " << b.caption << "'s button at its place";
    }
}

// The cards of the probe's hand line for a state ("202" dealt, "203" drawn).
std::vector<int> cardsOf(const vqtest::ProbedRun& run, const char* state) {
    for (const std::string& line : run.probeLines(std::string(" hand ") + state + " cards")) {
        int c[5];
        if (std::sscanf(line.c_str(), "frame %*d hand %*d cards %d %d %d %d %d", &c[0], &c[1], &c[2], &c[3], &c[4]) == 5)
            return {c[0], c[1], c[2], c[3], c[4]};
    }
    return {};
}

// Card i lies centred at (i * 86 + 67, 135), 56 x 78: the hand is centred under the pay table.
float cardX(int i) { return float(i * 86 + 67); }

// Each card's rank and pip at its top-left corner, the same turned at its
// bottom-right, and its large pip, all in its suit's colour (hearts and
// diamonds red, spades and clubs black) and none in the other colour.
void expectCards(const platform::Image& shot, const std::vector<int>& cards, const char* when) {
    ASSERT_EQ(cards.size(), 5u) << when;
    for (int i = 0; i < 5; ++i) {
        const int card = cards[std::size_t(i)], suit = card / 13;
        if (card == 52) continue;  // the joker has no suit
        const bool red = suit == 1 || suit == 2;
        auto ink = red ? redInk : blackInk;
        auto other = red ? blackInk : redInk;
        const float x = cardX(i);
        const Box rank{x - 27, 157, x - 11, 173}, pip{x - 27, 145, x - 11, 157};
        const Box turnedRank{x + 11, 97, x + 27, 113}, turnedPip{x + 11, 113, x + 27, 125};
        const Box face{x - 27, 97, x + 27, 173};
        const std::string what = std::string(when) + ": card " + std::to_string(i) + " (" + std::to_string(card) + ")";
        EXPECT_GT(countIn(shot, rank, ink), 12) << what << ": the rank at the top left";
        EXPECT_GT(countIn(shot, pip, ink), 8) << what << ": the suit under it";
        EXPECT_GT(countIn(shot, turnedRank, ink), 12) << what << ": the turned rank at the bottom right";
        EXPECT_GT(countIn(shot, turnedPip, ink), 8) << what << ": the turned suit above it";
        EXPECT_GT(countIn(shot, {x - 12, 122, x + 12, 148}, ink), 200) << what << ": the large pip";
        EXPECT_EQ(countIn(shot, face, other), 0) << what << ": one colour";
        auto white = [](Rgb c) { return vqtest::near(c, 0xfc, 0xfc, 0xf8, 8); };
        EXPECT_GT(countIn(shot, {x - 8, 166, x + 8, 170}, white), 32) << what << ": a white face";
    }
}

// The rows of the win banner (#e0b020 or #f0d040): rows whose runs of its
// colour at least 30 points long (longer than a falling coin) span 200
// points or more. Returns them and the middle of that span.
struct BannerRow {
    float y, middle;
};
std::vector<BannerRow> bannerRows(const platform::Image& shot) {
    std::vector<BannerRow> rows;
    auto banner = [](Rgb c) { return vqtest::near(c, 0xe0, 0xb0, 0x20, 12) || vqtest::near(c, 0xf0, 0xd0, 0x40, 12); };
    for (float y = 0; y < 320; y += 1) {
        int left = -1, right = -1, run = 0;
        for (int x = 0; x <= 480; ++x) {
            if (x < 480 && banner(at(shot, float(x), y))) {
                ++run;
                continue;
            }
            if (run >= 30) {
                if (left < 0) left = x - run;
                right = x - 1;
            }
            run = 0;
        }
        if (left >= 0 && right - left >= 200) rows.push_back({y, (left + right) / 2.0f});
    }
    return rows;
}

// Frames: the question is up by about frame 900; the answer waits until 1600
// for a busy machine, then the back key asks to quit, No closes the question,
// Jacks or Better opens its table, Deal deals, a tap holds the second card
// and Draw draws.
const long kAnswer = 1600, kBack = 1640, kStay = 1700, kTable = 1740, kDeal = 1840, kHold = 1870, kDraw = 1890;

} // namespace

TEST(ArtInTheRunner, ButtonsSayWhatTheyDoCardsShowTheirSuitAndNothingLiesOffItsPlace) {
    vqtest::ProbedRun run;
    // The chance source's deal after the probe reseeds it at the table: a
    // dealt hand with hearts, a diamond and a spade, a pair of kings once
    // drawn (a win), as the probe's hand lines confirm below.
    run.setEnv("VQ_PROBE_SEEDS", "9");
    std::string script = tapAt(kAnswer, 300, 95) + std::to_string(kBack) + " back\n" + tapAt(kStay, 330, 102) +
                         tapAt(kTable, 160, 158) + tapAt(kDeal, 432, 14) + tapAt(kHold, cardX(1), 150) +
                         tapAt(kDraw, 432, 14);
    const long question = kAnswer - 20, menu = kBack - 10, quit = kStay - 10, table = kDeal - 10, dealt = kHold - 5,
               held = kDraw - 5, won = kDraw + 30;
    ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, won + 10, script, {question, menu, quit, table, dealt, held, won}));
    const vqtest::ProbedRun::Top* asked = run.topFrom("vqr::AreYouNewToVideoPokerPopUpScreen");
    ASSERT_TRUE(asked && asked->frame < question) << "the question came late\n" << run.out();
    ASSERT_TRUE(run.topFrom("vqr::QuitPopUp", kBack)) << run.out();
    const vqtest::ProbedRun::Top* atTable = run.topFrom("vqr::GamePlayScreen", kTable);
    ASSERT_TRUE(atTable && atTable->frame < table) << run.out();

    // The first-time question: its title along its top, YES and NO.
    const platform::Image ask = run.shot(question);
    expectCaptions(ask, "question", {{"YES", {140, 80, 220, 110}, {0x30, 0xa0, 0x30}},
                                     {"NO", {260, 80, 340, 110}, {0xa0, 0x30, 0x30}}});
    EXPECT_GT(countIn(ask, {100, 228, 380, 256}, captionInk), 300) << "the question's words";
    EXPECT_EQ(countIn(ask, {100, 130, 380, 220}, captionInk), 0) << "a plain panel below its title";

    // The menu's buttons.
    expectCaptions(run.shot(menu), "menu",
                   {{"JACKS OR BETTER", {90, 130, 230, 186}, {0x20, 0x60, 0xc0}},
                    {"JOKERS WILD", {250, 130, 390, 186}, {0xc0, 0x30, 0x60}},
                    {"MORE GAMES", {8, 6, 78, 46}, {0x60, 0x70, 0x80}},
                    {"SETTINGS", {84, 6, 154, 46}, {0x70, 0x80, 0x60}},
                    {"FREE COINS", {262, 66, 338, 106}, {0xe0, 0x70, 0x20}},
                    {"ACHIEVEMENTS", {402, 80, 472, 120}, {0xa0, 0x40, 0xa0}}});

    // The quit question: its panel (300 x 240 from (90, 40)) inside the
    // screen, its corners where the art has them and nothing of it beyond;
    // YES and NO on it.
    const platform::Image ending = run.shot(quit);
    auto panel = [](Rgb c) { return vqtest::near(c, 0xf0, 0xe6, 0xc8, 8); };
    for (auto [x, y] : {std::pair{93.f, 43.f}, {386.f, 43.f}, {93.f, 277.f}, {386.f, 277.f}})
        EXPECT_TRUE(panel(at(ending, x, y))) << "the panel's corner near (" << x << ", " << y << ")";
    EXPECT_EQ(countIn(ending, {392, 0, 480, 320}, panel), 0) << "nothing of it right of its place";
    EXPECT_EQ(countIn(ending, {0, 282, 480, 320}, panel), 0) << "nothing of it above its place";
    expectCaptions(ending, "quit", {{"YES", {196, 84, 276, 120}, {0x30, 0xa0, 0x50}},
                                    {"NO", {290, 84, 370, 120}, {0xc0, 0x30, 0x30}}});

    // The table's buttons before the deal, DRAW once cards are held.
    const platform::Image open = run.shot(table);
    expectCaptions(open, "table", {{"DEAL", {392, 0, 472, 28}, {0xc0, 0x8a, 0x10}},
                                   {"BET ONE", {250, 0, 314, 28}, {0x2a, 0x4a, 0x9a}},
                                   {"BET MAX", {320, 0, 384, 28}, {0x6a, 0x2a, 0x9a}},
                                   {"MENU", {8, 0, 78, 28}, {0x7a, 0x2a, 0x2a}},
                                   {"BUY COINS", {8, 32, 78, 60}, {0x2a, 0x7a, 0x2a}}});

    // The dealt cards, each with rank and suit at its corners.
    const std::vector<int> dealtCards = cardsOf(run, "202"), drawnCards = cardsOf(run, "203");
    bool heart = false, spade = false;
    for (int c : dealtCards) heart = heart || c / 13 == 2, spade = spade || c / 13 == 3;
    for (int c : drawnCards) heart = heart || c / 13 == 2, spade = spade || c / 13 == 3;
    EXPECT_TRUE(heart && spade) << "a red heart and a black spade among the cards: pick another seed\n" << run.out();
    const platform::Image deal = run.shot(dealt);
    expectCards(deal, dealtCards, "dealt");
    // The cash-out banner waits on its first frame until the first touch on the table.
    EXPECT_TRUE(bannerRows(deal).empty()) << "no banner before a win";
    const platform::Image holding = run.shot(held);
    expectCaptions(holding, "held", {{"DRAW", {392, 0, 472, 28}, {0x10, 0xa0, 0xc0}}});
    // The marker (#f0e020, drawn at 0.9) above its card; a bet column's
    // highlight may lie over part of it.
    auto marker = [](Rgb c) { return c.r > 190 && c.g > 180 && c.b < 80; };
    const Box heldMark{cardX(1) - 26, 175, cardX(1) + 26, 188};
    EXPECT_GT(countIn(holding, heldMark, marker), 150) << "the held marker above the held card";
    EXPECT_GT(countIn(holding, heldMark, captionInk), 30) << "it reads HELD";
    EXPECT_EQ(countIn(holding, {cardX(0) - 26, 175, cardX(0) + 26, 188}, marker), 0)
        << "no marker above a card not held";

    // The win: the banner (300 x 90 as drawn) lies inside the table above
    // the cards, centred at (250, 240) as on the scratch card.
    const platform::Image win = run.shot(won);
    // The drawn cards are drawn as the dealt ones are (checked above); a won
    // hand's coin shower falls over them here, where they are not read.
    ASSERT_EQ(drawnCards.size(), 5u);
    const std::vector<BannerRow> rows = bannerRows(win);
    ASSERT_GT(rows.size(), 10u) << "the banner shows";
    std::vector<float> middles;
    for (const BannerRow& r : rows) {
        EXPECT_GE(r.y, 190) << "the banner's row " << r.y << " above the cards";
        EXPECT_LE(r.y, 290) << "the banner's row " << r.y << " inside the table";
        middles.push_back(r.middle);
    }
    // The median: a falling coin against the banner's edge moves a row's span.
    std::sort(middles.begin(), middles.end());
    EXPECT_NEAR(middles[middles.size() / 2], 250, 4) << "the banner centred across the table";
    // Its middle between its first and last rows: coins over some of its rows
    // (or a frame of its tween in) leave that where it is.
    EXPECT_NEAR((rows.front().y + rows.back().y) / 2, 240, 8) << "the banner's middle row";
}

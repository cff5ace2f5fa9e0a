// What a finished hand leaves behind on the real table: the best-hand
// records, the achievements named and shown once, and the hand keys and
// balance bands of the analytics.
#include "TableFixture.h"

#include "DNMEngine/display/DNMTextureCache.h"
#include "platform/Array.h"
#include "platform/TextureCache.h"
#include "services/AchievementDisplayScreen.h"

#include <algorithm>
#include <cctype>
#include <map>

using namespace vqtest;
using vqr::GamePlayScreen;

namespace {

// The "cards" of a stored record, as ints.
std::vector<int> recordCards(const char* key) {
    // A missing record, one of another type or one without cards gives an empty vector, so the
    // caller's comparison fails with a readable message instead of a crash. The elements are cast
    // unchecked and have to be strings.
    std::vector<int> out;
    auto* record = dynamic_cast<platform::Dictionary*>(defaults()->getObject(key));
    if (!record) return out;
    auto* cards = dynamic_cast<platform::Array*>(record->objectForKey("cards"));
    if (!cards) return out;
    for (platform::Object* o : *cards) out.push_back(static_cast<platform::String*>(o)->intValue());
    return out;
}

// Puts a drawn hand in the form recordCards returns. The comparison is by position, so a record
// has to keep the cards in the order they were drawn.
std::vector<int> asVector(const Cards& c) { return std::vector<int>(c.begin(), c.end()); }

// Two pairs of jacks of equal rank (same ranks, other suits), a lower one
// (lower kickers) and a higher hand (two pair).
const Cards kJacksAgain = {card(kJack, 2), card(kJack, 3), card(0, 0), card(3, 1), card(5, 2)};
const Cards kLowerJacks = {card(kJack, 0), card(kJack, 2), card(0, 1), card(2, 3), card(4, 0)};
// Rank indexes start with the two at 0, so 4 to 8 are six to ten. Without an ace on top, the
// shared suit makes a straight flush and not a royal one.
const Cards kSixToTenOfOneSuit = {card(4, 1), card(5, 1), card(6, 1), card(7, 1), card(8, 1)};
const Cards kTwoPair = {card(kJack, 0), card(kJack, 1), card(3, 2), card(3, 3), card(5, 0)};

// The steps share one table and build on each other: each row gives the two records expected after
// its hand, given what the rows before it left. The second row tells the rules apart, as equal
// jacks replace the weekly record while the all-time one keeps the first pair.
TEST_F(TableTest, AllTimeIsReplacedOnAHigherRankWeeklyAlsoOnAnEqualOne) {
    open("jacksorbetter", 1000000);
    struct Step {
        const Cards* drawn;
        const Cards* allTime;
        const Cards* weekly;
    };
    const Step steps[] = {
        {&kPairOfJacks, &kPairOfJacks, &kPairOfJacks},  // none stored
        {&kJacksAgain, &kPairOfJacks, &kJacksAgain},    // equal rank
        {&kLowerJacks, &kPairOfJacks, &kJacksAgain},    // lower
        {&kNothing, &kPairOfJacks, &kJacksAgain},       // a loss is no record
        {&kTwoPair, &kTwoPair, &kTwoPair},              // higher
    };
    for (const Step& s : steps) {
        hand(kNothing, *s.drawn);
        EXPECT_EQ(recordCards("bestHandData"), asVector(*s.allTime));
        EXPECT_EQ(recordCards("bestHandDataThisWeek"), asVector(*s.weekly));
    }
    auto* record = static_cast<platform::Dictionary*>(defaults()->getObject("bestHandData"));
    // The second pair has rank index 3, and counting from the two at 0 that is a five.
    EXPECT_EQ(static_cast<platform::String*>(record->objectForKey("name"))->getString(), "Two Pair, Jacks and Fives");
    // The last step drew the two pair that set the record, so the round's current hand is still
    // the one to compare with.
    EXPECT_EQ(static_cast<platform::String*>(record->objectForKey("rank"))->intValue(),
              round()->getCurrentHand()->handRank);
    // The record survives on disk.
    defaults()->synchronize();
    // A second object reads the documents directory afresh, so it finds the record only if
    // synchronize wrote it there.
    dunmere::DNMUserDefaults reread(documentsDir());
    auto* stored = dynamic_cast<platform::Dictionary*>(reread.getObject("bestHandData"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(static_cast<platform::String*>(stored->objectForKey("rank"))->intValue(),
              round()->getCurrentHand()->handRank);
}

TEST_F(TableTest, AFirstJacksOrBetterWinNamesA21ThenNever) {
    open("jacksorbetter", 100000);
    hand(kNothing, kPairOfJacks);
    // The id is on the table's list as soon as the hand is over; the frame drawn next puts the
    // announcement on top.
    EXPECT_EQ(ids(table->getAchievementsToShow()), std::vector<std::string>{"a_21"});
    drawFrame();
    auto* shown = dynamic_cast<vqr::AchievementDisplayScreen*>(manager()->getTopScreen());
    ASSERT_NE(shown, nullptr) << "the announcement after the banner";
    EXPECT_EQ(shown->getCurrentId(), "a_21");
    // The limit of five taps keeps a screen that won't close from looping forever; the check after
    // the loop then fails instead.
    for (int i = 0; i < 5 && manager()->getTopScreen() == shown; ++i) {
        tap(shown->getAwesomeButton());
        drawFrame();
    }
    EXPECT_EQ(manager()->getTopScreen(), table);
    // Other cards of the same rank win again, so only the memory of the first win can keep a_21
    // off the list.
    hand(kNothing, kJacksAgain);
    EXPECT_TRUE(table->getAchievementsToShow()->empty());
    drawFrame();
    EXPECT_EQ(manager()->getTopScreen(), table) << "nothing announced again";
}

TEST_F(TableTest, TheAnnouncementsIconsAreDecodedWhileTheBannerPlays) {
    // The texture name follows the same switch as the announcement screen, so the test watches the
    // set that will be loaded.
    const std::string icons =
        vqr::AchievementDisplayScreen::UseDownloadedIcons() ? "downloadedAchievementItems" : "AchievementItems";
    // Not held from an earlier case, so that the announcement has them to load.
    dunmere::DNMTextureCache* textures = dunmere::DNMTextureCache::GetInstance();
    while (textures->useCountOf(icons) > 0) textures->unloadTexture(icons);
    textures->cleanUpTextures();
    ASSERT_EQ(textures->useCountOf(icons), -1);
    const platform::TextureCache& decoding = platform::TextureCache::shared();
    open("jacksorbetter", 100000);
    // The cache is shared by the whole process, so the test compares with this starting count and
    // not with zero. The count goes up by one at the draw and back down when the announcement
    // takes the icons.
    const std::size_t before = decoding.preparedCount();
    // Deal and draw are called separately here, so that the count can be read between them.
    deal(kNothing);
    EXPECT_EQ(decoding.preparedCount(), before) << "nothing named at the deal";
    draw(kPairOfJacks);
    EXPECT_EQ(decoding.preparedCount(), before + 1) << "the icons decoding from the draw that names a_21";
    untilBannerDone();
    drawFrame();
    ASSERT_NE(dynamic_cast<vqr::AchievementDisplayScreen*>(manager()->getTopScreen()), nullptr);
    EXPECT_EQ(decoding.preparedCount(), before) << "the announcement's load took the decoded icons";
    EXPECT_EQ(textures->useCountOf(icons), 1);
}

// One winning hand and the ids it has to name. The ids are compared in order with the table's
// list, so their order in a case matters.
struct AchievementCase {
    const char* name;
    const char* game;
    int streakBefore;  // wins in a row before this one
    int coins;
    bool betMax;
    const Cards* drawn;
    std::vector<std::string> named;
};

class Achievements : public TableTest, public ::testing::WithParamInterface<AchievementCase> {};

// What each awarded id must say it was for: words its announced title and
// description hold between them (any case).
const std::map<std::string, std::vector<std::string>> kWhatEarnsIt = {
    {"a_1", {"royal flush", "jokers wild"}},         {"a_2", {"straight flush", "jokers wild"}},
    {"a_3", {"four of a kind", "jokers wild"}},      {"a_4", {"royal flush", "jacks or better"}},
    {"a_5", {"straight flush", "jacks or better"}},  {"a_6", {"four of a kind", "jacks or better"}},
    {"a_7", {"10,000,000", "coins"}},                {"a_8", {"10", "in a row", "jokers wild"}},
    {"a_9", {"20", "in a row", "jokers wild"}},      {"a_10", {"10", "in a row", "jacks or better"}},
    {"a_11", {"20", "in a row", "jacks or better"}}, {"a_20", {"first", "win", "jokers wild"}},
    {"a_21", {"first", "win", "jacks or better"}},
};

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The announced achievement's title and description as the game logs them.
std::string announcedText(const std::string& title) {
    // The first logged call with this title wins. If there is none, the title comes back alone,
    // and the caller's word check reports whatever only the description would have held.
    for (const JavaCall& c : javaCalls("GoogleAnalyticsManager.LogGAEvent"))
        if (c.args.size() > 2 && c.args[0] == "achievements" && c.args[1] == title) return title + " - " + c.args[2];
    return title;
}

// Plays one winning hand and follows its ids through three places: the table's list, the stored
// dictionary and the announcement screen. It then plays the same hand again from the same state,
// which must name nothing.
TEST_P(Achievements, AWinNamesItsIdsOnceEach) {
    const AchievementCase& c = GetParam();
    open(c.game, c.coins);
    // Set before the deal, without the coming win: 9 here makes this hand the tenth in a row.
    table->setRoundsWonInOneRow(c.streakBefore);
    if (c.betMax) {
        tap(table->getBetMaxButton());
        // The stake comes from tapping the button, so the known losing cards are handed straight
        // to the round instead of through the fixture's deal.
        round()->doDealWithCards(kNothing[0], kNothing[1], kNothing[2], kNothing[3], kNothing[4]);
        drawFrame();
    } else {
        deal(kNothing);
    }
    draw(*c.drawn);
    EXPECT_EQ(ids(table->getAchievementsToShow()), c.named);
    // The ids are already stored as 1 at this point, before the banner ends and before anything is
    // announced.
    auto* dictionary = static_cast<platform::Dictionary*>(defaults()->getObject("achievementDictionary"));
    for (const std::string& id : c.named) {
        auto* one = dynamic_cast<platform::String*>(dictionary->objectForKey(id));
        ASSERT_NE(one, nullptr) << id;
        EXPECT_EQ(one->intValue(), 1);
    }
    untilBannerDone();
    drawFrame();
    auto* shown = dynamic_cast<vqr::AchievementDisplayScreen*>(manager()->getTopScreen());
    ASSERT_NE(shown, nullptr);
    std::vector<std::string> announced;
    for (int i = 0; i < 10 && manager()->getTopScreen() == shown; ++i) {
        // One screen shows the ids in turn, and an id may stay up for more than one tap, so it is
        // noted only when it differs from the last one noted.
        if (announced.empty() || announced.back() != shown->getCurrentId()) {
            announced.push_back(shown->getCurrentId());
            const std::string text = announcedText(shown->getTitleLabel()->getText());
            const auto words = kWhatEarnsIt.find(shown->getCurrentId());
            ASSERT_NE(words, kWhatEarnsIt.end()) << shown->getCurrentId();
            for (const std::string& w : words->second)
                EXPECT_NE(lower(text).find(w), std::string::npos)
                    << shown->getCurrentId() << " announces \"" << text << "\", not \"" << w << "\"";
        }
        tap(shown->getAwesomeButton());
        drawFrame();
    }
    // Both lists are sorted because the screen may announce in another order than the table names.
    // An id that came back later would still make the lists differ in length.
    std::vector<std::string> named = c.named;
    std::sort(named.begin(), named.end());
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, named) << "each announced once";
    EXPECT_EQ(manager()->getTopScreen(), table);
    // The same hand again names nothing it named before.
    table->setRoundsWonInOneRow(c.streakBefore);
    user()->setCoins(c.coins);
    if (c.betMax) {
        tap(table->getBetMaxButton());
        round()->doDealWithCards(kNothing[0], kNothing[1], kNothing[2], kNothing[3], kNothing[4]);
        drawFrame();
    } else {
        deal(kNothing);
    }
    draw(*c.drawn);
    EXPECT_TRUE(table->getAchievementsToShow()->empty());
}

// The first-win ids a_20 and a_21 are expected only where no other id is: four aces name a_6
// alone. A streak of 19 likewise names the twentieth win but not the tenth. In the first case the
// balance starts at 8,100,000, below the ten million of a_7, and the royal at the maximum bet has
// to lift it there. The lambda turns each name into a test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Achievements,
    ::testing::Values(
        AchievementCase{"royal_balance_and_tenth_in_a_row", "jacksorbetter", 9, 8100000, true, &kRoyalClubs,
                        {"a_4", "a_7", "a_10"}},
        AchievementCase{"twentieth_in_a_row", "jacksorbetter", 19, 100000, false, &kPairOfJacks, {"a_11"}},
        AchievementCase{"four_of_a_kind", "jacksorbetter", 0, 100000, false, &kFourAces, {"a_6"}},
        AchievementCase{"straight_flush", "jacksorbetter", 0, 100000, false, &kSixToTenOfOneSuit, {"a_5"}},
        AchievementCase{"jokers_straight_flush", "jokerswild", 0, 100000, false, &kSixToTenOfOneSuit, {"a_2"}},
        AchievementCase{"jokers_four_of_a_kind", "jokerswild", 0, 100000, false, &kFourAces, {"a_3"}},
        AchievementCase{"jokers_twentieth_in_a_row", "jokerswild", 19, 100000, false, &kThreeTwos, {"a_9"}},
        AchievementCase{"jokers_natural_royal", "jokerswild", 0, 100000, false, &kRoyalClubs, {"a_1"}},
        AchievementCase{"jokers_wild_royal_is_no_royal", "jokerswild", 0, 100000, false, &kWildRoyal, {"a_20"}},
        AchievementCase{"jokers_tenth_in_a_row", "jokerswild", 9, 100000, false, &kThreeTwos, {"a_8"}},
        AchievementCase{"balance_of_9999999_is_not_above", "jacksorbetter", 0, 9999999, false, &kPairOfJacks,
                        {"a_21"}},
        AchievementCase{"balance_of_10000000_is", "jacksorbetter", 0, 10000000, false, &kPairOfJacks, {"a_7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, NoStoredAchievementDictionaryRecordsNothing) {
    // A string takes the dictionary's place before the table opens. The pair of jacks, which
    // elsewhere names a_21, must then name nothing and bring up no announcement.
    defaults()->setString("", "achievementDictionary");
    open("jacksorbetter", 100000);
    hand(kNothing, kPairOfJacks);
    EXPECT_TRUE(table->getAchievementsToShow()->empty());
    drawFrame();
    EXPECT_EQ(manager()->getTopScreen(), table);
}

// --- Hand keys and balance bands

TEST(TableKeys, HandKeysByVariantAndType) {
    struct Case {
        int game, type;
        const char* key;
    };
    // The same type number means different hands in the two games: 2 is one pair in game 0 but
    // three of a kind in game 1. Game 0 ends at type 10 and game 1 at 11; a type beyond the end or
    // below zero, or game 2, gives an empty key.
    const Case cases[] = {
        {0, 0, "NO_HAND"},          {0, 1, "one_pair_less_than_jacks"}, {0, 2, "one_pair"},
        {0, 5, "striaght"},         {0, 10, "royal_flush"},             {0, 11, ""},
        {1, 2, "three_of_a_kind"},  {1, 3, "striaght"},                 {1, 9, "wild_royal_flush"},
        {1, 10, "four_jokers"},     {1, 11, "royal_flush"},             {1, 12, ""},
        {2, 2, ""},                 {0, -1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GamePlayScreen::HandKey(c.game, c.type), c.key) << c.game << "/" << c.type;
}

TEST(TableKeys, BalanceBandsAtTheirEdges) {
    struct Case {
        int coins;
        const char* band;
    };
    // Upper edges belong to their band: 500 is still in the first and 501 opens the next. Zero and
    // negative balances have no band, and the largest int still falls in the open top one.
    const Case cases[] = {
        {0, ""},
        {-5, ""},
        {1, "Coin_Balance_0_to_500"},
        {500, "Coin_Balance_0_to_500"},
        {501, "Coin_Balance_501_to_1000"},
        {250001, "Coin_Balance_250001_to_500000"},
        {10000000, "Coin_Balance_5000001_to_10000000"},
        {10000001, "Coin_Balance_OVER_10000001"},
        {2147483647, "Coin_Balance_OVER_10000001"},
    };
    for (const Case& c : cases) EXPECT_EQ(GamePlayScreen::BalanceBand(c.coins), c.band) << c.coins;
}

} // namespace

// The table's money on the real screen: a hand pays at the column it was
// charged at whatever is pressed before it settles; a hand in play is on
// disk with its bet and comes back on the next table of its game; a hand
// costs two saves of the user defaults, the deal and the result.
#include "TableFixture.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "poker/HandInPlay.h"
#include "poker/PokerCardManager.h"

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace vqtest;
using ostrelune::HandInPlay;

namespace {

int defaultsSaves() {
    dunmere::DNMUserDefaults::standardUserDefaults()->flush();  // the writes asked for so far have ended
    int n = 0;
    for (const JavaCall& c : javaCalls("DNMFileSaver.SaveFileContentToDocuments"))
        if (!c.args.empty() && c.args[0] == dunmere::DNMUserDefaults::kFileName) ++n;
    return n;
}

struct Game {
    const char* id;
    Cards win;  // drawn: pays at every column
    int type;
    int (*pays)(int type, int column);
};
const Game kGames[] = {{"jacksorbetter", kRoyalClubs, 10, jacksPays}, {"jacksorbetter", kPairOfJacks, 2, jacksPays},
                       {"jokerswild", kRoyalClubs, 11, jokersPays}, {"jokerswild", kWildRoyal, 9, jokersPays}};

enum Press { BetMax, BetOne };

} // namespace

class TableMoney : public TableTest {
protected:
    // Column 0..3 by Bet One presses, then New Hand; column 4 by Bet Max, which deals.
    void dealAt(int column, const Cards& c) {
        for (int i = 0; i < column && column < 4; ++i) tap(table->getBetOneButton());
        tap(column == 4 ? table->getBetMaxButton() : table->getNewHandButton());
        round()->doDealWithCards(c[0], c[1], c[2], c[3], c[4]);
        drawFrame();
        ASSERT_EQ(table->getDealState(), 202);
        ASSERT_EQ(table->getSelectedColumn(), column);
    }
};

TEST_F(TableMoney, AHandPaysTheColumnItWasChargedAtWhateverBetButtonIsPressedInTheDrawFrame) {
    for (const Game& g : kGames) {
        for (int column = 0; column < 5; ++column) {
            for (Press press : {BetMax, BetOne}) {
                SCOPED_TRACE(std::string(g.id) + " type " + std::to_string(g.type) + " column " +
                             std::to_string(column) + (press == BetMax ? " Bet Max" : " Bet One"));
                manager()->RemoveAllScreens();
                open(g.id, 100000000);
                const int before = user()->getTotalCoins();
                dealAt(column, kNothing);
                const int bet = g.pays(2, column);
                ASSERT_EQ(user()->getTotalCoins(), before - bet);
                // The draw and a bet button, down and up, in one frame.
                tap(table->getNewHandButton());
                tap(press == BetMax ? table->getBetMaxButton() : table->getBetOneButton());
                round()->doDrawWithCards(g.win[0], g.win[1], g.win[2], g.win[3], g.win[4]);
                drawFrame();
                ASSERT_EQ(table->getDealState(), 203);
                EXPECT_EQ(user()->getTotalCoins(), before - bet + g.pays(g.type, column));
            }
        }
    }
}

TEST_F(TableMoney, AHandCostsOneSaveAtTheDealAndOneAtTheResult) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(std::string(g.id) + " type " + std::to_string(g.type));
        manager()->RemoveAllScreens();
        defaults()->setObject(platform::Dictionary::create(), "bestHandData");
        defaults()->setObject(platform::Dictionary::create(), "bestHandDataThisWeek");
        defaults()->setObject(platform::Dictionary::create(), "achievementDictionary");
        open(g.id, 1000000);
        clearJavaCalls();
        deal(kNothing);
        EXPECT_EQ(defaultsSaves(), 1) << "the deal";
        clearJavaCalls();
        draw(g.win);
        EXPECT_EQ(defaultsSaves(), 1) << "the result, with its records and achievements";
        EXPECT_FALSE(ids(table->getAchievementsToShow()).empty());
        untilBannerDone();
        // A losing hand too.
        clearJavaCalls();
        deal(kNothing);
        int saves = defaultsSaves();  // each phase's write on disk before the next is asked for
        clearJavaCalls();
        draw(kNothing);
        saves += defaultsSaves();
        EXPECT_EQ(saves, 2) << "a lost hand";
    }
}

// What the file on disk holds, as the next start reads it.
platform::Dictionary* storedOnDisk(const std::string& game) {
    auto* fresh = new dunmere::DNMUserDefaults(std::string());
    fresh->autorelease();
    platform::Dictionary* out = platform::Dictionary::create();
    for (const std::string& key : {std::string("totalCoins"), HandInPlay::keyOf(game)}) {
        if (platform::Object* o = fresh->getObject(key)) out->setObject(o, key);
    }
    return out;
}

TEST_F(TableMoney, AHandInPlayIsOnDiskWithItsBetAndReopensInTheHoldPhase) {
    for (const Game& g : kGames) {
        for (int column : {0, 2, 4}) {
            SCOPED_TRACE(std::string(g.id) + " column " + std::to_string(column));
            manager()->RemoveAllScreens();
            open(g.id, 100000000);
            const int before = user()->getTotalCoins();
            dealAt(column, kNothing);
            const int bet = g.pays(2, column);
            // On disk: the charged balance and the hand, the column and the rest of the deck.
            platform::Dictionary* disk = storedOnDisk(g.id);
            auto* coins = dynamic_cast<platform::String*>(disk->objectForKey("totalCoins"));
            ASSERT_TRUE(coins);
            EXPECT_EQ(coins->intValue(), before - bet);
            const HandInPlay saved = HandInPlay::fromRecord(disk->objectForKey(HandInPlay::keyOf(g.id)));
            ASSERT_TRUE(saved.active());
            EXPECT_EQ(saved.gameId, g.id);
            EXPECT_EQ(saved.column, column);
            EXPECT_EQ(saved.bet, bet);
            for (int i = 0; i < 5; ++i) EXPECT_EQ(saved.cards[i], kNothing[std::size_t(i)]);
            const ostrelune::PokerCardManager* deck = round()->getCardManager();
            EXPECT_EQ(saved.deck, std::vector<int>(deck->getDeckCards(), deck->getDeckCards() + deck->getDeckCount()));

            // The table closes (a kill, the menu); the next table of the game has the hand back, uncharged again.
            manager()->RemoveAllScreens();
            round()->resetRound();
            open(g.id, before - bet);
            EXPECT_EQ(table->getDealState(), 202);
            EXPECT_EQ(round()->getDealState(), 202);
            EXPECT_EQ(table->getSelectedColumn(), column);
            EXPECT_EQ(user()->getTotalCoins(), before - bet) << "not charged twice";
            for (int i = 0; i < 5; ++i) EXPECT_EQ(table->cardValue(i), kNothing[std::size_t(i)]);
            EXPECT_TRUE(table->getDealButton()->IsVisible());
            tap(table->getNewHandButton());
            tap(table->getBetMaxButton());
            round()->doDrawWithCards(g.win[0], g.win[1], g.win[2], g.win[3], g.win[4]);
            drawFrame();
            EXPECT_EQ(user()->getTotalCoins(), before - bet + g.pays(g.type, column));
            EXPECT_FALSE(HandInPlay::fromRecord(storedOnDisk(g.id)->objectForKey(HandInPlay::keyOf(g.id))).active())
                << "settled: nothing to restore";
            untilBannerDone();
        }
    }
}

TEST_F(TableMoney, AHandOfTheOtherGameOrABrokenRecordIsNotRestored) {
    open("jacksorbetter", 1000000);
    dealAt(1, kNothing);
    manager()->RemoveAllScreens();
    round()->resetRound();
    open("jokerswild", 1000000);
    EXPECT_NE(table->getDealState(), 202) << "Jokers Wild keeps its own hands";
    manager()->RemoveAllScreens();
    open("jacksorbetter", 1000000);
    EXPECT_EQ(table->getDealState(), 202) << "the Jacks or Better hand waits for its table";
    manager()->RemoveAllScreens();

    // Records a start must not trust: each is left unrestored.
    const char* const broken[] = {
        "{}",
        "{\"game\":\"jacksorbetter\",\"column\":\"7\",\"bet\":\"500\",\"cards\":[\"0\",\"1\",\"2\",\"3\",\"4\"],\"deck\":[\"5\"]}",
        "{\"game\":\"jacksorbetter\",\"column\":\"0\",\"bet\":\"500\",\"cards\":[\"0\",\"1\",\"2\",\"3\"],\"deck\":[\"5\"]}",
        "{\"game\":\"jacksorbetter\",\"column\":\"0\",\"bet\":\"500\",\"cards\":[\"0\",\"0\",\"2\",\"3\",\"4\"],\"deck\":[\"5\"]}",
        "{\"game\":\"jacksorbetter\",\"column\":\"0\",\"bet\":\"500\",\"cards\":[\"0\",\"1\",\"2\",\"3\",\"52\"],\"deck\":[\"5\"]}",
        "{\"game\":\"jacksorbetter\",\"column\":\"0\",\"bet\":\"500\",\"cards\":[\"0\",\"1\",\"2\",\"3\",\"4\"],\"deck\":[\"4\"]}",
        "{\"game\":\"jacksorbetter\",\"column\":\"0\",\"bet\":\"500\",\"cards\":[\"0\",\"1\",\"2\",\"3\",\"4\"],\"deck\":[\"99\"]}",
        "{\"game\":\"jacksorbetter\",\"column\":\"0\",\"bet\":\"500\",\"cards\":[\"0\",\"1\",\"2\",\"3\",\"4\"],\"deck\":[\"5\",\"6\"]}",
        "{\"game\":\"jacksorbetter\",\"column\":\"-1\",\"bet\":\"500\",\"cards\":[\"0\",\"1\",\"2\",\"3\",\"4\"],\"deck\":[]}",
        "[\"0\"]",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(HandInPlay::fromRecord(dunmere::DNMJSONParser::ParseData(text)).active());
    }
    EXPECT_FALSE(HandInPlay::fromRecord(nullptr).active());

    // A whole record reads back as it was written; the joker only at Jokers Wild.
    HandInPlay wild;
    wild.gameId = "jokerswild";
    wild.column = 4;
    wild.bet = 5000;
    const int cards[5] = {52, 0, 51, 1, 50};
    std::copy(cards, cards + 5, wild.cards);
    for (int c = 49; c >= 2; --c) wild.deck.push_back(c);
    const HandInPlay back = HandInPlay::fromRecord(wild.toRecord());
    ASSERT_TRUE(back.active());
    EXPECT_EQ(back.column, 4);
    EXPECT_EQ(back.bet, 5000);
    EXPECT_EQ(std::vector<int>(back.cards, back.cards + 5), std::vector<int>(cards, cards + 5));
    EXPECT_EQ(back.deck, wild.deck);
    HandInPlay jacks = wild;
    jacks.gameId = "jacksorbetter";
    EXPECT_FALSE(jacks.active()) << "no joker at Jacks or Better";
    EXPECT_EQ(jacks.toRecord()->count(), 0u) << "nothing to keep";
    HandInPlay unpaid = wild;
    unpaid.bet = 0;
    EXPECT_FALSE(unpaid.active()) << "a hand without a bet";
    EXPECT_FALSE(HandInPlay::fromRecord(dunmere::DNMString::createWithString("{}")).active()) << "a plain string";
}

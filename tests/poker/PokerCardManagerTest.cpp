/*
 * Checks the card deck as an ordered list that shrinks and grows, then the integer list, then how
 * a new process deals. The deck tests share a fixture that makes a new deck for each test; a test
 * fills it by game type before it pops, pushes or draws, and mostly compares the whole list with
 * an expected run of codes. The launch tests work across processes: a parent test starts two
 * copies of a child test and compares the deals they report.
 */
#include "poker/IntegerObjectArray.h"
#include "poker/PokerCardManager.h"

#include "ChildTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using ostrelune::IntegerObjectArray;
using ostrelune::PokerCardManager;

namespace {

std::vector<int> cardsOf(const PokerCardManager& deck) {
    return std::vector<int>(deck.getDeckCards(), deck.getDeckCards() + deck.getDeckCount());
}

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

// A seed whose first draw lands on the given position of a deck of `count`
// (the deck's stream follows lrand48's sequence).
long seedLandingOn(int position, int count) {
    // Reseeds the process-wide lrand48 generator on each try, so it disturbs any other user of it.
    // The position must lie in 0..count-1, otherwise no remainder can match and the loop never
    // ends.
    for (long seed = 0;; ++seed) {
        srand48(seed);
        if (lrand48() % count == position) return seed;
    }
}

class DeckTest : public ::testing::Test {
protected:
    void SetUp() override { deck_ = new PokerCardManager(); }
    void TearDown() override { deck_->release(); }
    void reset(const char* type) {
        deck_->initDeckForGameType(type ? platform::String::create(type) : nullptr);
    }
    // Destroyed with the fixture, after TearDown has released the deck, so autoreleased objects
    // last through the whole test.
    platform::ScopedAutoreleasePool pool_;
    PokerCardManager* deck_ = nullptr;
};

} // namespace

TEST_F(DeckTest, NewDeckIsEmptyWithoutType) {
    EXPECT_EQ(deck_->getDeckCount(), 0);
    EXPECT_EQ(deck_->getCurrentGameType(), nullptr);
}

TEST_F(DeckTest, ResetFillsTheDeckOfTheGameType) {
    // Only the exact lower-case name gives 52 cards. Another case, a trailing space, an empty name
    // or no type at all gives the 53 that include the joker.
    const struct {
        const char* type;
        int count;
    } cases[] = {
        {"jacksorbetter", 52}, {"jokerswild", 53}, {nullptr, 53}, {"JacksOrBetter", 53}, {"jacksorbetter ", 53}, {"", 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "(none)");
        reset(c.type);
        EXPECT_EQ(cardsOf(*deck_), range(0, c.count));
    }
}

TEST_F(DeckTest, PopRemovesOneCardAndKeepsTheOrder) {
    reset("jokerswild");
    deck_->popFromDeck(7);
    std::vector<int> expected = range(0, 53);
    expected.erase(expected.begin() + 7);
    EXPECT_EQ(cardsOf(*deck_), expected);
    // The argument is a card code, not a position: after the first pop, position 7 holds card 8,
    // yet popping 7 again changes nothing. Codes that the deck lacks, such as 60 and -1, are
    // ignored too.
    deck_->popFromDeck(60);
    deck_->popFromDeck(7);
    deck_->popFromDeck(-1);
    EXPECT_EQ(cardsOf(*deck_), expected);
}

TEST_F(DeckTest, PushAppendsUntilTheDeckIsFull) {
    reset("jacksorbetter");
    deck_->popFromDeck(3);
    deck_->pushToDeck(3);
    EXPECT_EQ(deck_->getDeckCount(), 52);
    EXPECT_EQ(deck_->getDeckCards()[51], 3);
    // The limit is 53 for either game type, so a 52-card deck still has room for one more card.
    deck_->pushToDeck(52);
    deck_->pushToDeck(40);  // full: left as it is
    EXPECT_EQ(deck_->getDeckCount(), 53);
    EXPECT_EQ(deck_->getDeckCards()[52], 52);
}

TEST_F(DeckTest, BackupAndRestore) {
    reset("jokerswild");
    deck_->popFromDeck(0);
    deck_->backupDeck();
    const std::vector<int> before = cardsOf(*deck_);
    // The backup holds 52 cards, so two draws leave 50; restoring must bring back both the cards
    // and their order.
    deck_->getRandomCard();
    deck_->getRandomCard();
    EXPECT_EQ(deck_->getDeckCount(), 50);
    deck_->restoreDeckBackup();
    EXPECT_EQ(cardsOf(*deck_), before);
}

// Every card drawn leaves the deck, the joker too, wherever it lies.
TEST_F(DeckTest, TheJokerLeavesTheDeckWhenDrawn) {
    // Seeding comes before the fill, and the test relies on the fill taking nothing from the
    // stream: the first number must go to the draw, where position 52 of a fresh deck is the
    // joker.
    PokerCardManager::seedDeck(seedLandingOn(52, 53));
    reset("jokerswild");
    EXPECT_EQ(deck_->getRandomCard(), PokerCardManager::JOKER);
    EXPECT_EQ(deck_->getDeckCount(), 52);
    EXPECT_FALSE(deck_->containsCard(PokerCardManager::JOKER));
    EXPECT_EQ(cardsOf(*deck_), range(0, 52));
}

TEST_F(DeckTest, DrawingEmptiesTheDeckWithoutRepeats) {
    for (const char* type : {"jacksorbetter", "jokerswild"}) {
        for (long seed = 1; seed <= 40; ++seed) {
            PokerCardManager::seedDeck(seed);
            reset(type);
            const int size = deck_->getDeckCount();
            std::vector<int> seen(53, 0);
            for (int i = 0; i < size; ++i) {
                const int card = deck_->getRandomCard();
                // The range checks come first because the card then indexes seen, which has 53
                // slots; an ASSERT ends the test before a bad index is used.
                ASSERT_GE(card, 0);
                ASSERT_LT(card, size);
                ASSERT_EQ(seen[card]++, 0) << type << " seed " << seed << " card " << card;
                ASSERT_FALSE(deck_->containsCard(card));
            }
            EXPECT_EQ(deck_->getDeckCount(), 0);
            EXPECT_EQ(deck_->getRandomCard(), -1);  // an empty deck gives no card
        }
    }
}

TEST_F(DeckTest, GameTypeIsRetainedWhileSet) {
    auto* type = new platform::String("jokerswild");
    deck_->setCurrentGameType(type);
    // One reference belongs to the test and one to the deck. Setting the same object again must
    // leave the count at 2, and after the test's own release the deck's reference alone keeps the
    // string alive.
    EXPECT_EQ(type->retainCount(), 2u);
    deck_->setCurrentGameType(type);
    EXPECT_EQ(type->retainCount(), 2u);
    deck_->setCurrentGameType(nullptr);
    EXPECT_EQ(type->retainCount(), 1u);
    deck_->setCurrentGameType(type);
    type->release();
    EXPECT_EQ(deck_->getCurrentGameType()->getString(), "jokerswild");
}

TEST(IntegerObjectArray, HoldsIntegersAsText) {
    platform::ScopedAutoreleasePool pool;
    auto* list = new IntegerObjectArray();
    list->add(5);
    list->add(52);
    list->add(52);
    EXPECT_TRUE(list->contains(52));
    EXPECT_FALSE(list->contains(0));
    EXPECT_EQ(list->get(1), 52);
    // A position outside the list reads as 0, the same as a stored zero, so contains is the way to
    // tell them apart.
    EXPECT_EQ(list->get(3), 0);
    EXPECT_EQ(list->get(-1), 0);
    auto* text = dynamic_cast<platform::String*>(list->objectAtIndex(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "5");
    // Removes both copies of 52, taking the count from 3 to 1.
    list->remove(52);
    EXPECT_EQ(list->count(), 1u);
    EXPECT_EQ(list->get(0), 5);
    EXPECT_FALSE((new IntegerObjectArray())->contains(0));  // a fresh list is empty (and autoreleased)
}

TEST(IntegerObjectArray, LivesUntilThePoolDrains) {
    IntegerObjectArray* kept;
    {
        platform::ScopedAutoreleasePool pool;
        kept = new IntegerObjectArray();
        kept->retain();
        // One reference is the pool's and one comes from the retain above; draining the pool drops
        // only the first.
        EXPECT_EQ(kept->retainCount(), 2u);
    }
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
}

// --- The deck's stream across launches

namespace {

constexpr const char* kDealChild = "VQ_DECK_DEAL_CHILD";

// Never calls seedDeck, so the order depends on how the process seeds its own stream. The caller
// must have an autorelease pool open.
std::string dealOfAFreshDeck() {
    auto* deck = new PokerCardManager();
    deck->initDeckForGameType(platform::String::create("jacksorbetter"));
    std::string cards;
    for (int i = 0; i < 5; ++i) cards += std::to_string(deck->getRandomCard()) + " ";
    deck->release();
    return cards;
}

} // namespace

// The child: a new process deals its first hand, as a launch of the game does.
TEST(DeckLaunch, DealChild) {
    if (!std::getenv(kDealChild)) GTEST_SKIP() << "runs only as a launch's child";
    platform::ScopedAutoreleasePool pool;
    const std::string cards = dealOfAFreshDeck();
    // The second goes first because the parent splits the line at its first space.
    vqtest::ChildTest::report(std::to_string(std::time(nullptr)) + " " + cards);
}

TEST(DeckLaunch, TwoLaunchesInTheSameSecondDealDifferently) {
    // Each launch reports the second of its deal; retried when they straddle one.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Both children are started before either is read, so that their deals are likely to fall
        // in the same second.
        vqtest::ChildTest first("DeckLaunch.DealChild", {{kDealChild, "1"}});
        vqtest::ChildTest second("DeckLaunch.DealChild", {{kDealChild, "1"}});
        std::string a, b;
        ASSERT_TRUE(first.readLine(a));
        ASSERT_TRUE(second.readLine(b));
        EXPECT_EQ(first.wait(), 0);
        EXPECT_EQ(second.wait(), 0);
        const std::size_t at = a.find(' ');
        if (a.substr(0, at) != b.substr(0, b.find(' '))) continue;
        // The seconds are equal here, so the lines can differ only in their cards.
        EXPECT_NE(a, b) << "both launches dealt " << a.substr(at + 1) << "in the same second";
        return;
    }
    FAIL() << "no two launches dealt within one second";
}

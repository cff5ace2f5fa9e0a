/*
 * Plays video poker rounds through LocalGamePlayManager and compares ranks, names, types, deck
 * contents and notifications with fixed values or with the independent pokerref ranking. Most
 * tests share a fixture that builds a new manager, and choosing a category comes before any deal
 * because that choice sets up the deck. A round then runs from deal to draw to reset, and the
 * listener has to be flushed between steps for its counts to mean anything. Cards are numbers:
 * card / 13 is the suit, card % 13 the rank from 0 for a two to 12 for an ace, and 52 is the
 * joker.
 */
#include "poker/LocalGamePlayManager.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "data/GameCategoryVO.h"
#include "poker/HandEvaluator.h"
#include "poker/IntegerObjectArray.h"
#include "poker/PokerCardManager.h"
#include "poker/SPHand.h"
#include "poker/VQRJackOrBetterHandType.h"
#include "poker/VQRJokersWildHandType.h"

#include "PokerReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

using dunmere::DNMNotificationCenter;
using dunmere::DNMString;
using ostrelune::GameCategoryVO;
using ostrelune::HandEvaluator;
using ostrelune::IntegerObjectArray;
using ostrelune::LocalGamePlayManager;
using ostrelune::SPHand;
using JB = ostrelune::VQRJackOrBetterHandType;
using JW = ostrelune::VQRJokersWildHandType;

namespace {

// Width of one hand category in a rank value: category * G plus the deciding ranks as base 13
// digits. A pair of jacks with six, four and three is G + 2197 * 9 + 169 * 4 + 13 * 2 + 1, so a
// higher category beats a lower one whatever the side cards.
constexpr int G = HandEvaluator::GROUP_SIZE;
constexpr int J = HandEvaluator::JOKER;

// Counts the deal-state notifications delivered to it.
struct DealStateListener : platform::Object {
    // Arrivals since the last deliver() began; it stays unchanged while notifications are merely
    // queued.
    int received = 0;
    DealStateListener() {
        // The shared center is handed a plain this pointer, so the registration has to be undone
        // before the listener dies.
        DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VQ_SEL_OBJECT(DealStateListener::onDealState), LocalGamePlayManager::DEAL_STATE_NOTIFICATION,
            nullptr);
    }
    // The center outlives each test's listener; without this removal a later flush could call into
    // a destroyed object.
    ~DealStateListener() override { DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }
    void onDealState(platform::Object*) { ++received; }
    // Delivers what is queued and answers how many arrived.
    int deliver() {
        // Zeroed before the flush, so the answer covers this call alone and a second call with
        // nothing queued gives 0.
        received = 0;
        DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        return received;
    }
};

// Needs a live autorelease pool. A caller that keeps the category past the pool must retain it.
GameCategoryVO* category(const char* id) {
    auto* c = new GameCategoryVO();  // autoreleased
    c->getParams()->setObject(DNMString::createWithString(id), "id");
    return c;
}

// Copies the cards in slot order, so index i matches hold i, and the copy survives the draw that
// overwrites the hand.
std::vector<int> handCards(const SPHand& hand) {
    return {hand.c0, hand.c1, hand.c2, hand.c3, hand.c4};
}

// Gives each test its own manager instead of the shared instance, so no deck, hand or category
// leaks from one test to the next.
class RoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Throws away notifications an earlier test left in the shared queue, which would
        // otherwise be added to this test's first count.
        listener_.deliver();
        manager_ = new LocalGamePlayManager();
    }
    // Runs before the members are destroyed, so the manager drops its references while the pool
    // still holds the autoreleased objects.
    void TearDown() override { manager_->release(); }
    // The reset clears the previous category and round first, so a test that switches variants
    // starts the second one from STATE_RESET.
    void select(const char* id) {
        manager_->resetLocalGameManager();
        manager_->setSelectedCategory(category(id));
    }
    SPHand& hand() { return *manager_->getCurrentHand(); }
    ostrelune::PokerCardManager& deck() { return *manager_->getCardManager(); }

    // Declared first and therefore destroyed last: autoreleased categories and dictionaries stay
    // valid until the listener is gone.
    platform::ScopedAutoreleasePool pool_;
    DealStateListener listener_;
    LocalGamePlayManager* manager_ = nullptr;
};

} // namespace

// Every hand of four cards and a joker (the joker in every position in
// turn) against the brute force over all 52 cards for the joker: value,
// Jokers Wild type and name, a royal flush with the joker being the wild one.
TEST_F(RoundTest, EveryOneJokerHandMatchesTheReference) {
    select("jokerswild");
    // One evaluator serves the whole loop; evaluateCards borrows it by reference and the test
    // releases it at the end.
    auto* ev = new HandEvaluator();
    long total = 0, wrong = 0, fives = 0, wildRoyals = 0;
    int cards[5];
    for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
    for (int c = b + 1; c < 52; ++c)
    for (int d = c + 1; d < 52; ++d) {
        // Ties the joker's slot to the running count, so each hand is tried in one slot and the
        // slots take equal turns. Hand 7 is {0, 1, 2, 10}, and 7 % 5 = 2 makes it {0, 1, J, 2,
        // 10}.
        const int jokerAt = static_cast<int>(total % 5);
        const int real[4] = {a, b, c, d};
        // k moves on only when a real card is placed, so the four cards keep their order around
        // the joker.
        for (int i = 0, k = 0; i < 5; ++i) cards[i] = i == jokerAt ? J : real[k++];
        ++total;

        pokerref::Hand best;
        // Below any real rank value, so the first substitute always becomes the best so far.
        best.value = -1;
        // Cards already in the hand are tried as well. Five of a kind depends on it: 0, 13, 26 and
        // 39 reach five twos only when the joker repeats one of them.
        for (int sub = 0; sub < 52; ++sub) {
            cards[jokerAt] = sub;
            const pokerref::Hand h = pokerref::rank(cards);
            if (h.value > best.value) best = h;
        }
        // The search leaves card 51 in this slot; without putting the joker back, the manager
        // would be given a natural hand.
        cards[jokerAt] = J;
        // Category 8 with top rank 12 is an ace high straight flush. Just four cards here are
        // real, so any such hand must use the joker and counts as the wild one.
        const bool wildRoyal = best.category == 8 && best.top == 12;
        const std::string expectedName = wildRoyal ? "Wild Royal Flush" : pokerref::name(best);
        const int expectedType = pokerref::jokersWildType(best, false);
        fives += best.category == 9;
        wildRoyals += wildRoyal;

        const LocalGamePlayManager::HandResult r = manager_->evaluateCards(*ev, cards);
        if (r.rank != best.value || r.type != expectedType || r.name != expectedName) {
            // Prints the first five mismatches in detail but goes on counting, so a broad failure
            // stays readable and the total is still reported.
            if (++wrong <= 5)
                ADD_FAILURE() << a << ' ' << b << ' ' << c << ' ' << d << " joker at " << jokerAt << ": " << r.rank
                              << " type " << r.type << " \"" << r.name << "\", expected " << best.value << " type "
                              << expectedType << " \"" << expectedName << '"';
        }
    }
    ev->release();
    // The number of ways to choose 4 cards of 52, 52 * 51 * 50 * 49 / 24, which proves that the
    // loops skipped nothing.
    EXPECT_EQ(total, 270725);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(fives, 13);       // four of a kind of each rank
    EXPECT_EQ(wildRoyals, 20);  // four of the five royal cards, in each suit
}

TEST_F(RoundTest, KnownJokersWildHands) {
    select("jokerswild");
    // Covers none to five jokers. Four jokers form a hand of their own above five of a kind, yet
    // five jokers give a plain Royal Flush, not the wild one. In the last row the ace plays low,
    // so the straight's top rank is 3, the five.
    const struct {
        int cards[5];
        // For {0, 13, 37, 44, J} the joker becomes a third two, and the king (11) and seven (5)
        // follow: 3 * G + 13 * 11 + 5 = 1114027 with G = 371293. Four jokers give exactly 10 * G,
        // so the fifth card adds nothing.
        int rank;
        const char* name;
        // Separate from the rank: a pair of kings and two pair keep their real rank and name but
        // have type NO_HAND in this variant.
        int type;
    } cases[] = {
        {{12, 11, 10, 9, J}, 8 * G + 12, "Wild Royal Flush", JW::WILD_ROYAL_FLUSH()},
        {{8, 9, 10, 11, 12}, 8 * G + 12, "Royal Flush", JW::ROYAL_FLUSH()},
        {{12, 25, J, 38, 51}, 9 * G + 12, "Five of a Kind, Aces", JW::FIVE_OF_A_KIND()},
        {{0, 13, 37, 44, J}, 1114027, "Three of a Kind, Twos", JW::THREE_OF_A_KIND()},
        {{J, 7, 8, 9, 10}, 8 * G + 11, "King High Straight Flush", JW::STRAIGHT_FLUSH()},
        {{J, J, J, J, 5}, 3712930, "Four of A Kind Jokers", JW::FOUR_OF_A_KIND_JOKERS()},
        {{J, J, J, J, J}, 8 * G + 12, "Royal Flush", JW::ROYAL_FLUSH()},
        {{J, J, 4, 17, 30}, 9 * G + 4, "Five of a Kind, Sixes", JW::FIVE_OF_A_KIND()},
        {{J, J, J, 0, 1}, 8 * G + 4, "Six High Straight Flush", JW::STRAIGHT_FLUSH()},
        {{11, 24, 3, 17, 20}, G + 2197 * 11 + 169 * 7 + 13 * 4 + 3, "Pair of Kings", JW::NO_HAND()},
        {{11, 24, 3, 16, 33}, 2 * G + 169 * 11 + 13 * 3 + 7, "Two Pair, Kings and Fives", JW::NO_HAND()},
        {{0, 14, 28, 42, 12}, 4 * G + 3, "Five High Straight", JW::STRAIGHT()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Dictionary* data = manager_->getHandDataForCards(c.cards[0], c.cards[1], c.cards[2], c.cards[3],
                                                                   c.cards[4]);
        auto* rank = dynamic_cast<DNMString*>(data->objectForKey("handRank"));
        auto* name = dynamic_cast<DNMString*>(data->objectForKey("handName"));
        auto* type = dynamic_cast<DNMString*>(data->objectForKey("handType"));
        // A missing key or a value of another class gives null in the casts above; the assertion
        // ends the test before they are dereferenced.
        ASSERT_TRUE(rank && name && type);
        EXPECT_EQ(rank->intValue(), c.rank);
        EXPECT_EQ(name->getString(), c.name);
        EXPECT_EQ(type->intValue(), c.type);
        EXPECT_TRUE(type->isInt());
        for (int i = 0; i < 5; ++i) {  // the cards as given, a joker as 52
            auto* card = dynamic_cast<platform::String*>(data->objectForKey("c" + std::to_string(i)));
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->getString(), std::to_string(c.cards[i]));
        }
    }
}

// Card 51, the last card of the last suit, is a natural card, never a joker.
TEST_F(RoundTest, NaturalJokersWildHandsStayNatural) {
    select("jokerswild");
    auto* ev = new HandEvaluator();
    // Some rows list their cards out of order, since the result must not depend on the slot.
    // Several rows share a hand name, so the what text tells them apart in a failure.
    const struct {
        const char* what;
        int cards[5];
        const char* name;
        int type;
    } cases[] = {
        {"royal flush, first suit", {8, 9, 10, 11, 12}, "Royal Flush", JW::ROYAL_FLUSH()},
        {"royal flush, second suit", {25, 21, 24, 22, 23}, "Royal Flush", JW::ROYAL_FLUSH()},
        {"royal flush, third suit", {34, 38, 35, 37, 36}, "Royal Flush", JW::ROYAL_FLUSH()},
        {"royal flush, last suit", {51, 47, 50, 48, 49}, "Royal Flush", JW::ROYAL_FLUSH()},
        {"royal flush, card 51 last", {47, 48, 49, 50, 51}, "Royal Flush", JW::ROYAL_FLUSH()},
        {"king high straight flush beside card 51", {46, 47, 48, 49, 50}, "King High Straight Flush",
         JW::STRAIGHT_FLUSH()},
        {"four aces with card 51", {12, 25, 38, 51, 0}, "Four of a Kind, Aces", JW::FOUR_OF_A_KIND()},
        {"ace high flush of the last suit", {51, 39, 41, 43, 45}, "Flush, Ace High", JW::FLUSH()},
        {"ace high straight with card 51", {8, 22, 36, 50, 51}, "Ace High Straight", JW::STRAIGHT()},
        {"three aces with card 51", {51, 12, 25, 0, 14}, "Three of a Kind, Aces", JW::THREE_OF_A_KIND()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // rankHand expects the number of cards in front of the cards, while evaluateCards takes
        // the bare five.
        const int hand[6] = {5, c.cards[0], c.cards[1], c.cards[2], c.cards[3], c.cards[4]};
        const LocalGamePlayManager::HandResult r = manager_->evaluateCards(*ev, c.cards);
        // With no joker present, the Jokers Wild path must give the plain rank unchanged. The name
        // and type checks add what the rank can't show: {47, 48, 49, 50, 51} with 51 read as a
        // joker would rank the same but be called a Wild Royal Flush.
        EXPECT_EQ(r.rank, ev->rankHand(hand));
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.type, c.type);
        platform::Dictionary* data = manager_->getHandDataForCards(c.cards[0], c.cards[1], c.cards[2], c.cards[3],
                                                                   c.cards[4]);
        auto* name = dynamic_cast<DNMString*>(data->objectForKey("handName"));
        auto* type = dynamic_cast<DNMString*>(data->objectForKey("handType"));
        ASSERT_TRUE(name && type);
        EXPECT_EQ(name->getString(), c.name);
        EXPECT_EQ(type->intValue(), c.type);
    }
    ev->release();
}

TEST_F(RoundTest, JacksOrBetterRanksWithoutJokers) {
    select("jacksorbetter");
    // The jacks and tens rows have the same side cards and both rank as pairs, but the type
    // changes between rank 9 and rank 8: tens count as HIGH_CARD. In the last row card 52 adds no
    // side card value, leaving 7 * G + 13 * 12.
    const struct {
        int cards[5];
        int rank;
        int type;
    } cases[] = {
        {{8, 9, 10, 11, 12}, 8 * G + 12, JB::ROYAL_FLUSH()},
        {{9, 22, 1, 15, 30}, G + 2197 * 9 + 169 * 4 + 13 * 2 + 1, JB::JACKS_OR_BETTER()},
        {{8, 21, 1, 15, 30}, G + 2197 * 8 + 169 * 4 + 13 * 2 + 1, JB::HIGH_CARD()},
        {{12, 25, 38, 51, J}, 7 * G + 13 * 12, JB::FOUR_OF_A_KIND()},  // no joker here: left out
    };
    for (const auto& c : cases) {
        platform::Dictionary* data = manager_->getHandDataForCards(c.cards[0], c.cards[1], c.cards[2], c.cards[3],
                                                                   c.cards[4]);
        EXPECT_EQ(dynamic_cast<platform::String*>(data->objectForKey("handRank"))->intValue(), c.rank);
        EXPECT_EQ(dynamic_cast<platform::String*>(data->objectForKey("handType"))->intValue(), c.type);
    }
}

// Many seeded rounds of both variants: five different cards from the deck,
// held cards kept, replacements never a card of the deal, one notification
// per deal and per draw, the result that of the cards.
TEST_F(RoundTest, DealAndDrawIntegrity) {
    auto* ev = new HandEvaluator();
    for (const char* variant : {"jacksorbetter", "jokerswild"}) {
        SCOPED_TRACE(variant);
        const bool jokers = std::string(variant) == "jokerswild";
        select(variant);
        EXPECT_EQ(listener_.deliver(), 0);
        // Fixed seeds make the rounds repeatable, so a failing round fails again on the next run.
        // The call is static and not tied to this test's manager.
        ostrelune::PokerCardManager::seedDeck(jokers ? 20 : 10);
        int jokerHands = 0;
        for (int round = 0; round < 4000; ++round) {
            manager_->doDeal();
            ASSERT_EQ(listener_.deliver(), 1);
            ASSERT_EQ(manager_->getDealState(), LocalGamePlayManager::STATE_DEALT);
            // Copied before the draw, because hand() refers to the manager's live hand, which the
            // draw changes.
            const std::vector<int> dealt = handCards(hand());
            const std::set<int> distinct(dealt.begin(), dealt.end());
            ASSERT_EQ(distinct.size(), 5u);
            ASSERT_GE(*distinct.begin(), 0);
            ASSERT_LE(*distinct.rbegin(), jokers ? 52 : 51);
            // The same count is expected in each round, 47 or 48 cards, so every deal has to start
            // from a full deck and not from what the last round left.
            ASSERT_EQ(deck().getDeckCount(), (jokers ? 53 : 52) - 5);
            for (int c : dealt) ASSERT_FALSE(deck().containsCard(c));
            ASSERT_EQ(hand().handRank, manager_->evaluateCards(*ev, dealt.data()).rank);

            // The low five bits of the round number choose the holds, so 4000 rounds go through
            // the 32 combinations 125 times. Round 5 is binary 00101 and holds the first and third
            // cards.
            const bool holds[5] = {(round & 1) != 0, (round & 2) != 0, (round & 4) != 0, (round & 8) != 0,
                                   (round & 16) != 0};
            int replaced = 0;
            for (bool h : holds) replaced += !h;
            manager_->doDrawWithHolds(holds[0], holds[1], holds[2], holds[3], holds[4]);
            ASSERT_EQ(listener_.deliver(), 1);
            ASSERT_EQ(manager_->getDealState(), LocalGamePlayManager::STATE_DRAWN);
            const std::vector<int> drawn = handCards(hand());
            ASSERT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 5u);
            for (int i = 0; i < 5; ++i) {
                if (holds[i]) ASSERT_EQ(drawn[i], dealt[i]);
                else ASSERT_EQ(distinct.count(drawn[i]), 0u) << "a card of the deal came back";
            }
            // A draw takes one card for each slot not held: round 5 replaces three, leaving 44 of
            // the 47 cards in Jacks or Better.
            ASSERT_EQ(deck().getDeckCount(), (jokers ? 53 : 52) - 5 - replaced);
            jokerHands += std::count(drawn.begin(), drawn.end(), J) > 0;

            const LocalGamePlayManager::HandResult expected = manager_->evaluateCards(*ev, drawn.data());
            ASSERT_EQ(hand().handRank, expected.rank);
            ASSERT_EQ(hand().handType, expected.type);
            ASSERT_EQ(hand().getHandName()->getString(), expected.name);
            // The reference ranks natural cards; a joker would need the substitution loop used in
            // the exhaustive test, so this second check is kept to the variant without one.
            if (!jokers) {
                const pokerref::Hand ref = pokerref::rank(drawn.data());
                ASSERT_EQ(hand().handRank, ref.value);
                ASSERT_EQ(hand().handType, pokerref::jacksOrBetterType(ref));
            }
        }
        // One joker among 53 cards and five final slots gives about 5 * 4000 / 53 = 377 rounds
        // with an even shuffle, whatever the holds, so 300 leaves room for chance.
        if (jokers) EXPECT_GT(jokerHands, 300);  // about 10 of every 53 rounds end with the joker
        else EXPECT_EQ(jokerHands, 0);
        manager_->resetRound();
        EXPECT_EQ(listener_.deliver(), 0);
        EXPECT_EQ(manager_->getDealState(), LocalGamePlayManager::STATE_RESET);
    }
    ev->release();
}

TEST_F(RoundTest, TutorialDeals) {
    select("jacksorbetter");
    manager_->doDealWithCards(12, 35, 40, 51, 0);
    EXPECT_EQ(listener_.deliver(), 1);
    EXPECT_EQ(manager_->getDealState(), LocalGamePlayManager::STATE_DEALT);
    EXPECT_EQ(handCards(hand()), (std::vector<int>{12, 35, 40, 51, 0}));
    // Cards 12 and 51 are the aces; 35, 40 and 0 are a jack (9), a three (1) and a two (0), giving
    // the three lower digits.
    EXPECT_EQ(hand().handRank, G + 2197 * 12 + 169 * 9 + 13 * 1 + 0);
    EXPECT_EQ(hand().handType, JB::JACKS_OR_BETTER());
    EXPECT_EQ(hand().getHandName()->getString(), "Pair of Aces");
    for (int c : {12, 35, 40, 51, 0}) EXPECT_FALSE(deck().containsCard(c));  // dealt cards are not drawn again

    // Takes the complete final hand, not just the replacements: 12 and 51 are given again although
    // they were dealt. The side card 8 is a ten, hence the + 8 in the rank.
    manager_->doDrawWithCards(12, 25, 38, 51, 8);
    EXPECT_EQ(listener_.deliver(), 1);
    EXPECT_EQ(manager_->getDealState(), LocalGamePlayManager::STATE_DRAWN);
    EXPECT_EQ(handCards(hand()), (std::vector<int>{12, 25, 38, 51, 8}));
    EXPECT_EQ(hand().handRank, 7 * G + 13 * 12 + 8);
    EXPECT_EQ(hand().handType, JB::FOUR_OF_A_KIND());
    EXPECT_EQ(hand().getHandName()->getString(), "Four of a Kind, Aces");
}

TEST_F(RoundTest, NothingHappensWithoutACategory) {
    select("jacksorbetter");
    // A real hand is dealt first, so the checks at the end can tell a value that was kept from one
    // that was never set.
    manager_->doDealWithCards(12, 35, 40, 51, 0);
    // Consumes the deal's notification, so the zero counts below speak for the reset and the
    // refused calls.
    listener_.deliver();
    manager_->resetLocalGameManager();
    EXPECT_EQ(manager_->getSelectedCategory(), nullptr);
    EXPECT_EQ(manager_->getDealState(), LocalGamePlayManager::STATE_RESET);
    EXPECT_EQ(listener_.deliver(), 0);
    // The refused calls report on stderr. They are captured as one block, so the check below
    // proves that at least one of them logged the message.
    testing::internal::CaptureStderr();
    manager_->doDeal();
    manager_->doDrawWithHolds(true, true, true, true, true);
    manager_->doDealWithCards(1, 2, 3, 4, 5);
    manager_->doDrawWithCards(1, 2, 3, 4, 5);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Selected category not set"), std::string::npos);
    EXPECT_EQ(listener_.deliver(), 0);
    EXPECT_EQ(manager_->getDealState(), LocalGamePlayManager::STATE_RESET);
    // Blankness depends on the cards, not on the rank or name, which still describe the last hand.
    EXPECT_TRUE(hand().isBlank());
    // Reset keeps the value and the name of the last hand.
    EXPECT_EQ(hand().handRank, G + 2197 * 12 + 169 * 9 + 13 * 1);
    EXPECT_EQ(hand().getHandName()->getString(), "Pair of Aces");
}

TEST_F(RoundTest, CategoryPreparesTheDeck) {
    GameCategoryVO* jokers = category("jokerswild");
    manager_->setSelectedCategory(jokers);
    EXPECT_EQ(manager_->getSelectedCategory(), jokers);
    // One reference belongs to the autorelease pool and one to the manager. Replacing the category
    // gives back the manager's, and the pool's keeps the pointer valid for the second count.
    EXPECT_EQ(jokers->retainCount(), 2u);  // kept while selected
    EXPECT_EQ(deck().getDeckCount(), 53);
    EXPECT_EQ(deck().getCurrentGameType()->getString(), "jokerswild");
    manager_->setSelectedCategory(category("jacksorbetter"));
    EXPECT_EQ(jokers->retainCount(), 1u);
    EXPECT_EQ(deck().getDeckCount(), 52);
    manager_->doDeal();
    // The deal leaves 47 cards; the reset has to bring the deck back to 52 without queueing a
    // notification.
    manager_->resetRound();
    EXPECT_EQ(deck().getDeckCount(), 52);
    EXPECT_EQ(listener_.deliver(), 1);  // the deal only
}

TEST_F(RoundTest, SubstitutionSearchOverLists) {
    select("jokerswild");
    auto list = [](std::initializer_list<int> values) {
        auto* l = new IntegerObjectArray();
        for (int v : values) l->add(v);
        return l;
    };
    // The two lists together hold four cards, ace, king, queen and jack, and the joker fills the
    // missing ten. The best result stays in the manager, so later calls compete with it.
    manager_->evaluateJokersWildHand(list({12, 11}), list({10, 9}));
    EXPECT_EQ(manager_->getBestHandRank(), 8 * G + 12);
    EXPECT_EQ(manager_->getBestHandType(), JW::WILD_ROYAL_FLUSH());
    EXPECT_EQ(manager_->getBestHandName(), "Wild Royal Flush");
    // A worse hand leaves the best one found; a list of the wrong length changes nothing.
    manager_->evaluateJokersWildHand(list({0, 14}), list({28, 42}));
    EXPECT_EQ(manager_->getBestHandRank(), 8 * G + 12);
    manager_->evaluateJokersWildHand(list({0}), list({}));
    EXPECT_EQ(manager_->getBestHandName(), "Wild Royal Flush");
}

TEST(SPHand, ParsesAResultAndKeepsItsName) {
    platform::ScopedAutoreleasePool pool;
    auto* hand = new SPHand();
    EXPECT_EQ(hand->getHandName(), nullptr);
    EXPECT_TRUE(hand->isBlank());
    auto* data = platform::Dictionary::create();
    // The cards and the rank don't belong together: 2599218 is four aces with a king, which these
    // cards are not. Parsing therefore has to take over the given values, including -1, and not
    // evaluate the hand again.
    const char* values[][2] = {{"c0", "12"}, {"c1", "25"}, {"c2", "52"}, {"c3", "-1"}, {"c4", "7"},
                               {"handRank", "2599218"}, {"handName", "Four of a Kind, Aces"}, {"handType", "6"}};
    for (auto& kv : values) data->setObject(DNMString::createWithString(kv[1]), kv[0]);
    hand->parseDictionaryObject(data);
    EXPECT_EQ(handCards(*hand), (std::vector<int>{12, 25, 52, -1, 7}));
    EXPECT_EQ(hand->handRank, 2599218);
    EXPECT_EQ(hand->handType, 6);
    platform::String* name = hand->getHandName();
    EXPECT_EQ(name->getString(), "Four of a Kind, Aces");
    EXPECT_NE(name, data->objectForKey("handName"));  // a copy
    // The hand is the sole owner of its copy, so the name doesn't depend on the dictionary staying
    // alive.
    EXPECT_EQ(name->retainCount(), 1u);

    auto* other = new platform::String("x");
    hand->setHandName(other);
    hand->setHandName(other);
    // One reference is the test's and one the hand's; setting the same string twice must neither
    // add a reference nor drop one.
    EXPECT_EQ(other->retainCount(), 2u);
    other->release();

    hand->c0 = hand->c1 = hand->c2 = hand->c3 = hand->c4 = -1;
    // Five cards of -1 still count as set. Reset then makes the hand blank and clears the type but
    // leaves the rank.
    EXPECT_TRUE(hand->isSet());
    hand->Reset();
    EXPECT_TRUE(hand->isBlank());
    EXPECT_EQ(hand->handType, 0);
    EXPECT_EQ(hand->handRank, 2599218);
    hand->release();
}

TEST(LocalGamePlayManager, OneInstance) {
    LocalGamePlayManager* m = LocalGamePlayManager::getInstance();
    EXPECT_EQ(m, LocalGamePlayManager::getInstance());
    EXPECT_EQ(m->getDealState(), LocalGamePlayManager::STATE_RESET);
    // The deck has its 53 cards before any category is chosen. This holds while nothing else in
    // the process has used the shared instance, which is why the fixture makes managers of its
    // own.
    EXPECT_EQ(m->getCardManager()->getDeckCount(), 53);
}

// A hand dealt, then restored from its cards and the rest of its deck into
// another round manager (a restart): every hold draws the same cards there,
// and the restore announces nothing.
TEST_F(RoundTest, ARestoredHandDrawsWhatTheUninterruptedOneDraws) {
    for (const char* variant : {"jacksorbetter", "jokerswild"}) {
        SCOPED_TRACE(variant);
        for (int mask = 0; mask < 32; ++mask) {
            select(variant);
            // A different seed for each hold mask, so the 32 combinations are tried on different
            // deals.
            ostrelune::PokerCardManager::seedDeck(1000 + mask);
            manager_->doDeal();
            listener_.deliver();
            const std::vector<int> dealt = handCards(hand());
            // Copied after the deal and before the draw, in deck order: the draw takes its
            // replacements from these cards, and their order decides which ones come.
            const std::vector<int> rest(deck().getDeckCards(), deck().getDeckCards() + deck().getDeckCount());
            bool holds[5];
            // Bit i of the mask holds card i: mask 6 holds the second and third cards.
            for (int i = 0; i < 5; ++i) holds[i] = (mask >> i) & 1;
            manager_->doDrawWithHolds(holds[0], holds[1], holds[2], holds[3], holds[4]);
            // Clears the first manager's draw notification, which would otherwise be counted
            // against the restore below.
            listener_.deliver();
            const std::vector<int> drawn = handCards(hand());

            auto* restarted = new LocalGamePlayManager();
            restarted->setSelectedCategory(category(variant));
            ostrelune::PokerCardManager::seedDeck(1);  // another stream: the deck alone decides
            restarted->restoreHand(dealt.data(), rest);
            EXPECT_EQ(listener_.deliver(), 0);
            EXPECT_EQ(restarted->getDealState(), LocalGamePlayManager::STATE_DEALT);
            EXPECT_EQ(handCards(*restarted->getCurrentHand()), dealt);
            restarted->doDrawWithHolds(holds[0], holds[1], holds[2], holds[3], holds[4]);
            listener_.deliver();
            EXPECT_EQ(handCards(*restarted->getCurrentHand()), drawn) << "holds " << mask;
            // The first manager hasn't been touched since its draw, so its hand still carries the
            // rank to compare with.
            EXPECT_EQ(restarted->getCurrentHand()->handRank, hand().handRank);
            restarted->release();
        }
    }
}

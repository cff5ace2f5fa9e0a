// Double or Nothing on a real GL surface with the packaged art, the real
// user defaults and frames through the screen manager: the money of whole
// sessions read back from the user-defaults file after each step, the one
// bet per card (no button taken while the card turns) and one cash-out, the
// cards and numbers drawn evenly from the bonus games' source, the stake the
// balance must hold, the pot's 32-bit limit, the flip frame by frame, and the
// play-again offer's pack, purchase and close.
#include "store/DNMIAPAdapter.h"
#include "bonus/RandomSource.h"
#include "bonus/DoubleOrNothingCardObject.h"
#include "bonus/DoubleOrNothingMiniGameScreen.h"
#include "bonus/DoubleOrNothingPlayAgainScreen.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/display/DNMTTFLabel.h"

#include "BonusTestSupport.h"

#include <array>
#include <climits>
#include <functional>
#include <map>

using vqr::DoubleOrNothingMiniGameScreen;
using vqr::DoubleOrNothingPlayAgainScreen;
using namespace vqtest;

namespace {

enum Suit { Clubs, Diamonds, Hearts, Spades };

// Seeds the bonus games' source so that the next card drawn is that suit.
void nextCardIs(int suit) {
    for (std::uint32_t seed = 1;; ++seed) {
        vqr::RandomSource::shared().seed(seed);
        if (vqr::RandomSource::shared().uniformBelow(4) == suit) {
            vqr::RandomSource::shared().seed(seed);
            return;
        }
    }
}

struct CashOutCounter : platform::Object {
    int calls = 0;
    void heard(platform::Object*) { ++calls; }
};

struct DoubleOrNothing : BonusStage {
    CashOutCounter counter;

    void SetUp() override {
        BonusStage::SetUp();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            &counter, VQ_SEL_OBJECT(CashOutCounter::heard), "DON_CASH_OUT", nullptr);
    }
    void TearDown() override {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(&counter);
        BonusStage::TearDown();
    }

    // The table has credited the stake: the balance holds it.
    DoubleOrNothingMiniGameScreen* open(int coins, int stake, int carried = 0) {
        player()->setCoins(coins);
        globals()->setLastWonCoinsForDoubleOrNothing(stake);
        globals()->setDoubleOrNothingWinCoins(carried);
        screens()->AddScreen(new DoubleOrNothingMiniGameScreen());
        return dynamic_cast<DoubleOrNothingMiniGameScreen*>(screens()->getTopScreen());
    }
    static DoubleOrNothingMiniGameScreen* game() {
        auto all = screensOf<DoubleOrNothingMiniGameScreen>();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (!(*it)->isScreenExiting()) return *it;
        return nullptr;
    }
    static DoubleOrNothingPlayAgainScreen* offer() {
        for (auto* s : screensOf<DoubleOrNothingPlayAgainScreen>())
            if (!s->isScreenExiting()) return s;
        return nullptr;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static int eventsNamed(const std::string& prefix) {
        int n = 0;
        for (const auto& e : gaEvents()) n += e.size() > 1 && e[1].rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(DoubleOrNothing, SessionsMoveTheBalanceOnceToThePaidAmounts) {
    // Steps: w a won red bet (the card a diamond), l a lost red bet (a club),
    // f the 45 frames of the flip, c cash out, p the pack bought, x the offer
    // closed. After each step the balance in the user-defaults file.
    struct Session {
        const char* name;
        int coins, stake;
        std::string steps;
        std::vector<int> balances;
        int cashOuts;
        int carried;  // the cashed-out pot stays carried until the table shows it
    };
    const std::vector<Session> sessions = {
        {"cash-out 500 to 2000", 10000, 500, "wfwfc", {10000, 10000, 10000, 10000, 11500}, 1, 2000},
        {"loss then close: the stake goes at the loss", 5000, 800, "lfx", {4200, 4200, 4200}, 0, 0},
        {"loss, pack, replay cashed out", 5000, 800, "lfpwfc", {4200, 4200, 4200, 4200, 4200, 5800}, 1, 1600},
        {"loss, pack, replay lost, close", 5000, 800, "lfplfx", {4200, 4200, 4200, 4200, 4200, 4200}, 0, 0},
        {"replay cashed out at once", 5000, 800, "lfpc", {4200, 4200, 4200, 5000}, 1, 800},
    };
    // The pack's purchase is its notification alone: the store gives no answer of its own.
    setJavaAnswer("DNMInAppBilling.MakePurchase", "none");
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.name);
        counter.calls = 0;
        open(s.coins, s.stake);
        std::vector<int> balances;
        for (char step : s.steps) {
            switch (step) {
            case 'w': nextCardIs(Diamonds); game()->OnTouchRedColorButton(nullptr); break;
            case 'l': nextCardIs(Clubs); game()->OnTouchRedColorButton(nullptr); break;
            case 'f': frames(45); break;
            case 'c': game()->OnTouchCashOutButton(nullptr); break;
            case 'p':
                ASSERT_NE(offer(), nullptr);
                offer()->OnTouchPlayAgainButton(nullptr);
                dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("DonPackPurchaseSuccess");
                frame();
                break;
            case 'x': ASSERT_NE(offer(), nullptr); offer()->OnTouchCloseButton(nullptr); break;
            }
            balances.push_back(coinsOnDisk());
        }
        frame();
        EXPECT_EQ(balances, s.balances);
        EXPECT_EQ(counter.calls, s.cashOuts);
        EXPECT_EQ(globals()->getLastWonCoinsForDoubleOrNothing(), 0);
        EXPECT_EQ(globals()->getDoubleOrNothingWinCoins(), s.carried);
        screens()->RemoveAllScreens();
        globals()->setDoubleOrNothingWinCoins(0);
    }
}

TEST_F(DoubleOrNothing, ALossIsOnDiskAtOnceSoARestartKeepsIt) {
    open(5000, 800);
    nextCardIs(Clubs);
    game()->OnTouchHeartsButton(nullptr);
    EXPECT_TRUE(game()->isLost());
    // A fresh store reads the file as a restarted game would.
    EXPECT_EQ(coinsOnDisk(), 4200);
    EXPECT_EQ(gaEvents().back(), (std::vector<std::string>{"DoN_JOB", "DON_4x_Clubs_loses", "DON_4x_Clubs_loses", "1.0"}));
}

TEST_F(DoubleOrNothing, AForfeitTakesTheStakeOnceAndNothingAfterACashOut) {
    // The forfeit (no control shows it): before or after bets, the stake goes
    // once; a replay's stake went with its loss; a cashed-out game is settled.
    struct Case {
        const char* name;
        int carried;
        std::string before;  // w a won red bet, l a lost one, c cash out
        int balance;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"before any bet", 0, "", 4200, true},
        {"after a won bet", 0, "w", 4200, true},
        {"after a lost bet, while the card turns", 0, "l", 4200, true},
        {"in a replay", 1600, "", 5000, true},
        {"after the cash-out", 0, "wc", 5800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearJavaCalls();
        DoubleOrNothingMiniGameScreen* s = open(5000, 800, c.carried);
        for (char step : c.before) {
            if (step == 'c') {
                s->OnTouchCashOutButton(nullptr);
                continue;
            }
            nextCardIs(step == 'w' ? Diamonds : Clubs);
            s->OnTouchRedColorButton(nullptr);
        }
        s->OnTouchCloseButton(nullptr);
        EXPECT_EQ(coinsOnDisk(), c.balance);
        EXPECT_TRUE(s->isScreenExiting());
        EXPECT_EQ(eventsNamed("DON_Total_coins_spent"), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_EQ(globals()->getDoubleOrNothingWinCoins(), 0);
        }
        EXPECT_EQ(globals()->getLastWonCoinsForDoubleOrNothing(), 0);
        screens()->RemoveAllScreens();
        frame();
        globals()->setDoubleOrNothingWinCoins(0);
    }
}

TEST_F(DoubleOrNothing, OnlyAStakeTheBalanceHoldsOpensAGame) {
    struct Case {
        int coins, stake;
        bool opens;
        int stakeAfter;
    };
    const std::vector<Case> cases = {
        {999, 0, false, 0},       // the 1000 put for 0 is not held
        {1000, 0, true, 1000},    // it is
        {499, 500, false, 500},   // more than the balance
        {500, 500, true, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, stake " + std::to_string(c.stake));
        testing::internal::CaptureStderr();
        DoubleOrNothingMiniGameScreen* s = open(c.coins, c.stake);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(!s->isRefused(), c.opens);
        EXPECT_EQ(s->isScreenExiting(), !c.opens);
        EXPECT_EQ(s->getInteractionObjects()->count(), c.opens ? 7u : 0u);
        EXPECT_EQ(globals()->getLastWonCoinsForDoubleOrNothing(), c.stakeAfter);
        EXPECT_EQ(log.find("opens no game") != std::string::npos, !c.opens) << log;
        s->OnTouchCashOutButton(nullptr);
        EXPECT_EQ(coinsOnDisk(), c.coins) << "a refused game pays nothing";
        screens()->RemoveAllScreens();
    }
}

TEST_F(DoubleOrNothing, ABetWhoseWinWouldPassTheLimitIsDisabled) {
    struct Case {
        int pot;
        bool colours, suits;
    };
    const std::vector<Case> cases = {
        {536870911, true, true},     // x4 = 2147483644
        {536870912, true, false},    // x4 = 2^31
        {1073741823, true, false},   // x2 = 2147483646
        {1073741824, false, false},  // x2 = 2^31
        {INT_MAX, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pot);
        DoubleOrNothingMiniGameScreen* s = open(0, 500, c.pot);
        ASSERT_TRUE(s->isReplay());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(s->getButton(i)->getIsEnabled(), i < 2 ? c.colours : c.suits) << i;
        EXPECT_TRUE(s->getButton(6)->getIsEnabled()) << "a replay can cash out at once";
        if (!c.suits) {
            s->OnTouchSpadeButton(nullptr);
            EXPECT_EQ(s->getPot(), c.pot) << "a disabled bet places nothing";
            EXPECT_EQ(s->getDrawnCard(), DoubleOrNothingMiniGameScreen::kNone);
        }
        screens()->RemoveAllScreens();
    }
    // A won bet that lands near the limit disables what would pass it.
    DoubleOrNothingMiniGameScreen* s = open(0, 500, 400000000);
    nextCardIs(Hearts);
    s->OnTouchRedColorButton(nullptr);
    EXPECT_EQ(s->getPot(), 800000000);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s->getButton(i)->getIsEnabled(), i < 2) << i;
}

TEST_F(DoubleOrNothing, OneBetPerCardEvenInTheBetsOwnFrame) {
    DoubleOrNothingMiniGameScreen* s = open(5000, 800);
    const auto [x, y] = pointIn(s, s->getButton(0));
    nextCardIs(Clubs);
    // Two taps before any frame is drawn: the second must not bet again
    // (it would reset the lost card and could win).
    for (int tap = 0; tap < 2; ++tap) {
        s->HandleTouchAtX(x, y);
        s->HandleTouchEndAtX(x, y);
        nextCardIs(Diamonds);
    }
    EXPECT_EQ(eventsNamed("DON_2x_Red"), 1);
    EXPECT_TRUE(s->isLost());
    EXPECT_EQ(s->getDrawnCard(), Clubs);
    EXPECT_EQ(coinsOnDisk(), 4200);
    // And through the flip, until the offer opens.
    for (int f = 0; f < 44; ++f) {
        frame();
        s->HandleTouchAtX(x, y);
        s->HandleTouchEndAtX(x, y);
    }
    EXPECT_EQ(eventsNamed("DON_2x_Red"), 1);
}

TEST_F(DoubleOrNothing, NoButtonTakesATouchWhileAWonCardTurns) {
    // After a won red bet cash out is enabled, but until the card has rested
    // no button, cash out included, takes a tap.
    struct Case {
        int button;  // 0-5 the bets, 6 cash out
        int framesDrawn;
        bool taken;
    };
    std::vector<Case> cases;
    for (int button = 0; button < 7; ++button)
        for (int f : {0, 1, 20, 44}) cases.push_back({button, f, false});
    cases.push_back({6, 45, true});
    cases.push_back({0, 45, true});
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + " after " + std::to_string(c.framesDrawn) + " frames");
        clearJavaCalls();
        DoubleOrNothingMiniGameScreen* s = open(10000, 500);
        nextCardIs(Diamonds);
        s->OnTouchRedColorButton(nullptr);
        ASSERT_EQ(s->getPot(), 1000);
        ASSERT_TRUE(s->getButton(6)->getIsEnabled());
        frames(c.framesDrawn);
        nextCardIs(Clubs);
        const auto [x, y] = pointIn(s, s->getButton(c.button));
        s->HandleTouchAtX(x, y);
        s->HandleTouchEndAtX(x, y);
        frame();
        const bool betAgain = eventsNamed("DON_") - eventsNamed("DON_Total") > 1;
        const bool cashedOut = counter.calls > 0;
        EXPECT_EQ(betAgain || cashedOut, c.taken);
        EXPECT_EQ(coinsOnDisk(), c.taken && c.button == 6 ? 10500 : (betAgain ? 9500 : 10000));
        screens()->RemoveAllScreens();
        counter.calls = 0;
        globals()->setDoubleOrNothingWinCoins(0);
    }
}

TEST_F(DoubleOrNothing, TheScreensCardsAndNumbersAreTheBonusSourcesAndEven) {
    DoubleOrNothingMiniGameScreen* s = open(10000, 500);
    // What the screen draws after a seed, as (suit, number).
    const auto draws = [&](std::uint64_t seed, int n) {
        vqr::RandomSource::shared().seed(seed);
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n; ++i) {
            const int suit = s->GetRandomCard();
            out.emplace_back(suit, s->getUpperNumber()->GetFrame());
            EXPECT_EQ(s->getLowerNumber()->GetFrame(), out.back().second);
            EXPECT_TRUE(s->getCard(suit)->IsVisible());
        }
        return out;
    };
    testing::internal::CaptureStdout();  // each draw is traced
    // The source's own draws, suit then number, are the screen's.
    std::vector<std::pair<int, int>> expected;
    vqr::RandomSource::shared().seed(7);
    for (int i = 0; i < 64; ++i) {
        const int suit = vqr::RandomSource::shared().uniformBelow(4);
        expected.emplace_back(suit, vqr::RandomSource::shared().uniformBelow(11) + 1);
    }
    EXPECT_EQ(draws(7, 64), expected);
    // Even over 44,000 draws (chi-square critical values at p = 0.001: 16.27
    // for 3 degrees of freedom, 29.59 for 10).
    const int n = 44000;
    std::array<int, 4> suits{};
    std::array<int, 11> numbers{};
    for (const auto& [suit, number] : draws(20261229, n)) {
        ++suits[std::size_t(suit)];
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 11);
        ++numbers[std::size_t(number - 1)];
    }
    testing::internal::GetCapturedStdout();
    const auto chiSquare = [n](const auto& counts) {
        const double e = double(n) / double(counts.size());
        double x = 0;
        for (int c : counts) x += (c - e) * (c - e) / e;
        return x;
    };
    EXPECT_LT(chiSquare(suits), 16.27);
    EXPECT_LT(chiSquare(numbers), 29.59);
}

TEST_F(DoubleOrNothing, TwoCashOutsInAFramePayOnce) {
    DoubleOrNothingMiniGameScreen* s = open(10000, 500);
    EXPECT_FALSE(s->getButton(6)->getIsEnabled()) << "no cash-out before the first bet";
    nextCardIs(Spades);
    s->OnTouchBlackColorButton(nullptr);
    EXPECT_EQ(s->getPot(), 1000);
    EXPECT_TRUE(s->getButton(6)->getIsEnabled());
    s->OnTouchCashOutButton(nullptr);
    s->OnTouchCashOutButton(nullptr);
    frame();
    EXPECT_EQ(coinsOnDisk(), 10500);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(eventsNamed("DON_Total_coins_won"), 1);
}

TEST_F(DoubleOrNothing, TheCardTurnsTwoStepsAFrameAndTheOfferOpensInFrame45) {
    DoubleOrNothingMiniGameScreen* s = open(5000, 800);
    nextCardIs(Clubs);
    s->OnTouchHeartsButton(nullptr);
    dunmere::DoubleOrNothingCardObject* card = s->getCard(Clubs);
    ASSERT_TRUE(card->IsVisible());
    EXPECT_FALSE(s->getCardBack()->IsVisible());
    // What frame n draws is the state left by frame n - 1.
    std::map<int, int> face;
    std::map<int, float> numbers;
    int offerFrame = 0;
    for (int n = 1; n <= 46 && !offerFrame; ++n) {
        face[n] = card->GetFrame();
        numbers[n] = s->getUpperNumber()->GetAlpha();
        frame();
        if (offer()) offerFrame = n;
    }
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(face[n], 0) << "back in frame " << n;
    for (int n = 7; n <= 12; ++n) EXPECT_EQ(face[n], 1) << "face in frame " << n;
    EXPECT_FLOAT_EQ(numbers[8], 0);
    EXPECT_NEAR(numbers[9], 0.2f, 1e-5);
    EXPECT_NEAR(numbers[12], 0.8f, 1e-5);
    EXPECT_NEAR(numbers[13], 1.0f, 1e-5);
    EXPECT_EQ(offerFrame, 45);
    EXPECT_EQ(globals()->getDoubleOrNothingWinCoins(), 800) << "the pot before the lost bet";
}

// Pixels of the last frame inside a design box (480 x 320, y up) that pass `test`.
template <typename Test>
int inkIn(float x0, float y0, float x1, float y1, Test test) {
    const std::vector<Rgba> pixels = BonusStage::gl->pixels();
    int n = 0;
    for (int y = int(y0 * 2); y < int(y1 * 2); ++y)
        for (int x = int(x0 * 2); x < int(x1 * 2); ++x) n += test(pixels[std::size_t(y) * 960 + std::size_t(x)]);
    return n;
}
bool light(const Rgba& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool gold(const Rgba& c) { return c.r > 200 && c.g > 160 && c.g < 235 && c.b < 110; }
bool red(const Rgba& c) { return c.r > 200 && c.g < 120 && c.b < 120; }

// Left of the card the stake and the pot in light ink; right of it, once the
// card has turned, WIN in gold or LOSE in red, and nothing before.
TEST_F(DoubleOrNothing, TheStakeThePotAndTheResultAreWrittenBesideTheCard) {
    struct Case {
        const char* name;
        int card;
        bool (*ink)(const Rgba&);
        bool (*other)(const Rgba&);
    };
    const Case cases[] = {{"a won red bet: WIN", Diamonds, gold, red}, {"a lost red bet: LOSE", Clubs, red, gold}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleOrNothingMiniGameScreen* s = open(10000, 500);
        frame();
        EXPECT_GT(inkIn(4, 203, 136, 225, light), 40) << "the stake";
        EXPECT_GT(inkIn(4, 177, 136, 199, light), 40) << "the pot";
        const auto result = [](bool (*test)(const Rgba&)) { return inkIn(245, 130, 395, 170, test); };
        EXPECT_EQ(result(gold) + result(red), 0) << "no result before a bet";
        nextCardIs(c.card);
        s->OnTouchRedColorButton(nullptr);
        frames(3);
        EXPECT_EQ(result(gold) + result(red), 0) << "no result while the card turns";
        EXPECT_EQ(s->getPotLabel()->getText(), "POT 500") << "the pot a bet makes waits for the card";
        frames(9);
        EXPECT_GT(result(c.ink), 40) << "the result once the card has turned";
        EXPECT_EQ(result(c.other), 0);
        EXPECT_EQ(s->getStakeLabel()->getText(), "STAKE 500");
        EXPECT_EQ(s->getPotLabel()->getText(), c.card == Diamonds ? "POT 1,000" : "POT 500");
        EXPECT_EQ(s->getResultLabel()->getText(), c.card == Diamonds ? "WIN" : "LOSE");
        screens()->RemoveAllScreens();
        frame();
    }
}

struct PlayAgainOffer : DoubleOrNothing {
    // The offer alone with the store: a user-data manager that an earlier test
    // made is the store's default listener and would answer the purchase.
    void SetUp() override {
        DoubleOrNothing::SetUp();
        dunmere::DNMIAPAdapter::getInstance()->setDefaultDelegate(nullptr);
    }
    // The pack sheet, values as the game data's text.
    void usePacks(const std::string& rows) {
        auto* doc = dynamic_cast<platform::Dictionary*>(
            dunmere::DNMJSONParser::ParseData("{\"content\":{\"doubleOrNothing\":[" + rows + "]}}"));
        ASSERT_NE(doc, nullptr);
        ostrelune::OstreGameData::getInstance()->setGameData(doc);
    }
    DoubleOrNothingPlayAgainScreen* show(int carried) {
        globals()->setDoubleOrNothingWinCoins(carried);
        screens()->AddScreen(new DoubleOrNothingPlayAgainScreen());
        return offer();
    }
};

TEST_F(PlayAgainOffer, ThePackIsTheFirstWhoseLimitCoversThePot) {
    usePacks(R"({"id":"3","limit":"10000","dollarValue":"0.99"},)"
             R"({"id":"7","limit":"50000","dollarValue":"1.99"},)"
             R"({"id":"12","limit":"250000","dollarValue":"3"})");
    struct Case {
        int pot;
        const char* product;
        const char* label;
    };
    const std::vector<Case> cases = {
        {12000, "donpack_07", "$1.99"},
        {50000, "donpack_07", "$1.99"},   // the limit itself is covered
        {300000, "donpack_12", "$3"},     // none covers it: the last
        {10000, "donpack_03", "$0.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pot);
        DoubleOrNothingPlayAgainScreen* o = show(c.pot);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->getProductId(), c.product);
        EXPECT_EQ(o->getPriceLabel()->getText(), c.label);
        EXPECT_TRUE(o->getPlayAgainButton()->getIsEnabled());
        screens()->RemoveAllScreens();
    }
    EXPECT_EQ(DoubleOrNothingPlayAgainScreen::GetDoubleOrNothingPackName(9), "donpack_09");
    EXPECT_EQ(DoubleOrNothingPlayAgainScreen::GetDoubleOrNothingPackName(10), "donpack_10");
    EXPECT_EQ(DoubleOrNothingPlayAgainScreen::GetStringValueOfFloat(2, false), "2");
}

TEST_F(PlayAgainOffer, PlayAgainTwiceThenOnePurchaseStartsOneReplay) {
    player()->setCoins(4200);
    globals()->setLastWonCoinsForDoubleOrNothing(800);
    DoubleOrNothingPlayAgainScreen* o = show(3200);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getProductId(), "donpack_01");
    // A failed or cancelled purchase posts nothing: the offer stays.
    o->OnTouchPlayAgainButton(nullptr);
    frames(3);
    EXPECT_EQ(offer(), o);
    o->OnTouchPlayAgainButton(nullptr);
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("DonPackPurchaseSuccess");
    frame();
    frame();
    EXPECT_EQ(offer(), nullptr);
    ASSERT_EQ(screensOf<DoubleOrNothingMiniGameScreen>().size(), 1u) << "one new game";
    DoubleOrNothingMiniGameScreen* replay = game();
    EXPECT_TRUE(replay->isReplay());
    EXPECT_EQ(replay->getPot(), 3200);
    EXPECT_TRUE(replay->getButton(6)->getIsEnabled());
    EXPECT_EQ(eventsNamed("DON_Packs_bought_$0.99"), 1);
    // A second announcement finds no offer listening.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("DonPackPurchaseSuccess");
    frame();
    EXPECT_EQ(screensOf<DoubleOrNothingMiniGameScreen>().size(), 1u);
    EXPECT_EQ(coinsOnDisk(), 4200) << "the purchase itself moves no coins here";
}

TEST_F(PlayAgainOffer, CloseLogsTheStakeAndClearsBothValues) {
    player()->setCoins(4200);
    globals()->setLastWonCoinsForDoubleOrNothing(800);
    DoubleOrNothingPlayAgainScreen* o = show(800);
    o->OnTouchCloseButton(nullptr);
    EXPECT_TRUE(o->isScreenExiting());
    EXPECT_EQ(globals()->getLastWonCoinsForDoubleOrNothing(), 0);
    EXPECT_EQ(globals()->getDoubleOrNothingWinCoins(), 0);
    EXPECT_EQ(coinsOnDisk(), 4200) << "the stake left at the loss";
    const auto events = gaEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], (std::vector<std::string>{"DoN_JOB", "DON_Total_coins_spent", "DON_Total_coins_spent", "800.0"}));
    EXPECT_EQ(events.back(), (std::vector<std::string>{"economy", "sink", "DoN_lose", "800.0"}));
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("DonPackPurchaseSuccess");
    frame();
    EXPECT_TRUE(screensOf<DoubleOrNothingMiniGameScreen>().empty()) << "a closed offer starts nothing";
}

TEST_F(PlayAgainOffer, AnEmptyPackListHidesAndDisablesPlayAgain) {
    usePacks("");
    testing::internal::CaptureStderr();
    DoubleOrNothingPlayAgainScreen* o = show(5000);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->getPlayAgainButton()->getIsEnabled());
    EXPECT_FALSE(o->getPlayAgainButton()->IsVisible());
    EXPECT_EQ(o->getPriceLabel()->getText().find('$'), std::string::npos) << "no price";
    EXPECT_EQ(o->getProductId(), "");
    EXPECT_NE(log.find("no pack"), std::string::npos) << log;
    o->OnTouchPlayAgainButton(nullptr);
    EXPECT_NE(offer(), nullptr);
    EXPECT_FALSE(o->HandleBackButton()) << "the back key does nothing";
}

} // namespace

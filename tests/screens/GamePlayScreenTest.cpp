// The poker table's hand flow on the real screen: bet columns, the coin
// check, the bet charged and the win credited when the deal-state
// notification is handled, holds, the interstitial moments and its touch
// lock, the Double-or-Nothing offer, the tutorial hand, and what a player sees.
#include "TableFixture.h"

#include "bonus/RandomSource.h"
#include "bonus/DoubleOrNothingMiniGameScreen.h"
#include "platform/Array.h"
#include "poker/PayTableCell.h"
#include "platform/Log.h"
#include "screens/TutorialScreen.h"
#include "services/AchievementDisplayScreen.h"
#include "store/YouDontHaveEnoughMoneyScreen.h"

#include <algorithm>

using namespace vqtest;
using vqr::GamePlayScreen;

namespace {

// Plays hands on a live table by tapping its buttons, naming the cards and drawing frames, then
// compares coins, saved counters, logged Java calls and pixels. A press starts a deal or draw in
// the round object, but the table charges or pays only when the next frame delivers the deal-state
// notification, so most checks follow a drawFrame(). The deal state goes from 205 (no hand yet) to
// 202 (holding) to 203 (drawn). Win counters and the interstitial flag outlive a single table, so
// tests about them depend on how many hands came before. Java calls are counted by method, and by
// exact arguments when some are given.
int countCalls(const std::string& method, const std::vector<std::string>& args = {}) {
    int n = 0;
    for (const JavaCall& c : javaCalls(method))
        if (args.empty() || c.args == args) ++n;
    return n;
}

} // namespace

// --- Bet columns and the coin check

struct BetCase {
    const char* name;
    int startColumn;  // reached with Bet One presses from 0 (4 by Bet Max)
    bool betMax;      // the press: Bet Max, else Bet One
    int column;       // afterwards
    bool deals;
};

class BetColumns : public TableTest, public ::testing::WithParamInterface<BetCase> {};

// Coins are read after the start column is set up, so only the tested press counts. From column 3,
// Bet One moves to 4, deals and costs jacksPays(2, 4); from column 4 it wraps to 0 and costs
// nothing.
TEST_P(BetColumns, BetOneCyclesAndDealsOnTheFifthBetMaxJumpsAndDeals) {
    const BetCase& c = GetParam();
    open("jacksorbetter", 1000000);
    if (c.startColumn == 4) {
        tap(table->getBetMaxButton());  // deals at column 4
        // Names the cards of the deal that the press has just begun, before the frame delivers it.
        // The losing draw that follows leaves the table in 203, ready for another bet press.
        round()->doDealWithCards(kNothing[0], kNothing[1], kNothing[2], kNothing[3], kNothing[4]);
        drawFrame();
        draw(kNothing);
    } else {
        for (int i = 0; i < c.startColumn; ++i) tap(table->getBetOneButton());
    }
    const int coins = user()->getTotalCoins();
    ASSERT_EQ(table->getSelectedColumn(), c.startColumn);
    tap(c.betMax ? table->getBetMaxButton() : table->getBetOneButton());
    EXPECT_EQ(table->getSelectedColumn(), c.column);
    drawFrame();
    // Without a deal the state stays where the set-up left it: 203 after the finished hand of the
    // column 4 case, 205 on a table that has not dealt.
    EXPECT_EQ(round()->getDealState(), c.deals ? 202 : (c.startColumn == 4 ? 203 : 205));
    EXPECT_EQ(user()->getTotalCoins(), coins - (c.deals ? jacksPays(2, c.column) : 0));
    // The label follows the selected column whether or not the press dealt.
    EXPECT_EQ(table->getBetLabel()->getText(), std::to_string(jacksPays(2, c.column)));
}

// The cases cover a plain step, the step into the last column, the wrap out of it and the jump by
// Bet Max. The wrap must not deal, or a player going back to the smallest bet would be charged for
// a hand.
INSTANTIATE_TEST_SUITE_P(Table, BetColumns,
                         ::testing::Values(BetCase{"one_from_0", 0, false, 1, false},
                                           BetCase{"one_from_3_deals", 3, false, 4, true},
                                           BetCase{"one_from_4_wraps_without_dealing", 4, false, 0, false},
                                           BetCase{"max_from_1_deals", 1, true, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoinCase {
    const char* name;
    int coinsLessBet;  // coins minus the bet of column 0
    bool deals;
};

class CoinCheck : public TableTest, public ::testing::WithParamInterface<CoinCase> {};

// The limit is inclusive. With a bet of 500, a player holding 500 gets the deal and is left with
// 0; one holding 499 keeps all 499, stays in state 203 and sees the out-of-coins screen.
TEST_P(CoinCheck, CoinsEqualToTheBetDealOneLessShowsTheOutOfCoinsScreen) {
    const CoinCase& c = GetParam();
    open("jacksorbetter", 100000);
    hand(kNothing, kPairOfJacks);  // a lit row to clear
    ASSERT_TRUE(static_cast<ostrelune::PayTableCell*>(table->getPayTable()->getPayTableCells()->objectAtIndex(0))
                    ->getActive());
    user()->setCoins(jacksPays(2, 0) + c.coinsLessBet);
    // The created count runs on across tables, so only its difference is meaningful. Together with
    // the count of open screens it shows that one screen was made and that it is still up.
    const int before = vqr::YouDontHaveEnoughMoneyScreen::createdCount();
    tap(table->getNewHandButton());
    drawFrame();
    EXPECT_EQ(round()->getDealState(), c.deals ? 202 : 203);
    EXPECT_EQ(user()->getTotalCoins(), c.deals ? c.coinsLessBet : jacksPays(2, 0) + c.coinsLessBet);
    EXPECT_EQ(vqr::YouDontHaveEnoughMoneyScreen::createdCount() - before, c.deals ? 0 : 1);
    EXPECT_EQ(screensOf<vqr::YouDontHaveEnoughMoneyScreen>(), c.deals ? 0 : 1);
    // The lit row is cleared either way.
    for (platform::Object* o : *table->getPayTable()->getPayTableCells())
        EXPECT_FALSE(static_cast<ostrelune::PayTableCell*>(o)->getActive());
}

INSTANTIATE_TEST_SUITE_P(Table, CoinCheck,
                         ::testing::Values(CoinCase{"exactly_the_bet", 0, true}, CoinCase{"one_less", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A table whose lowest row pays 0 (or a table without rows) has no bet: it
// would deal hands that pay for nothing.
TEST_F(TableTest, ABetOfZeroDealsNothing) {
    open("jacksorbetter", 5000);
    // An empty row array leaves nothing to take the bet from, so currentBet() is 0. The press must
    // then leave the state at 205 and add no experience points.
    table->getPayTable()->LoadPayTableWith(platform::Array::create());
    ASSERT_EQ(table->currentBet(), 0);
    tap(table->getNewHandButton());
    drawFrame();
    EXPECT_EQ(round()->getDealState(), 205);
    EXPECT_EQ(user()->getTotalCoins(), 5000);
    EXPECT_EQ(defaults()->getInt("totalXpToSync"), 0);
}

// --- The hand itself

TEST_F(TableTest, TheBetIsChargedWhenTheDealIsDeliveredAndTheWinWhenTheDrawIs) {
    open("jacksorbetter", 10000);
    tap(table->getNewHandButton());
    // Replaces the dealt cards while the notification is still waiting. The bet is charged once
    // all the same: 10000 becomes 9500 at the next frame, not 9000.
    round()->doDealWithCards(kNothing[0], kNothing[1], kNothing[2], kNothing[3], kNothing[4]);
    EXPECT_EQ(user()->getTotalCoins(), 10000) << "nothing before the notification";
    // Deal and draw are shut off from the press until the notification is handled, which keeps a
    // second press from starting another hand.
    EXPECT_FALSE(table->getDealDrawEnable());
    drawFrame();
    EXPECT_EQ(user()->getTotalCoins(), 10000 - 500);
    EXPECT_EQ(defaults()->getInt("totalXpToSync"), 1);
    EXPECT_EQ(table->getDealState(), 202);
    EXPECT_TRUE(table->getDealButton()->IsVisible());
    EXPECT_FALSE(table->getNewHandButton()->IsVisible());

    tap(table->getNewHandButton());  // the New Hand area draws in the hold phase
    round()->doDrawWithCards(kPairOfJacks[0], kPairOfJacks[1], kPairOfJacks[2], kPairOfJacks[3], kPairOfJacks[4]);
    EXPECT_EQ(user()->getTotalCoins(), 9500);
    drawFrame();
    // A pair of jacks pays jacksPays(2, 0), the same 500 as the bet, so the player ends at 10000
    // again. The win adds 2 experience points to the 1 given for the deal.
    EXPECT_EQ(user()->getTotalCoins(), 9500 + 500);
    EXPECT_EQ(defaults()->getInt("totalXpToSync"), 1 + 2);
    EXPECT_EQ(defaults()->getInt("totalRoundPlayed"), 1);
    EXPECT_EQ(defaults()->getInt("totalRoundWon"), 1);
    // The weekly loot takes the gross win of 500, although the hand's net gain is 0.
    EXPECT_EQ(defaults()->getInt("weeklyLootValue"), 500);
    EXPECT_EQ(table->getRoundsWonInOneRow(), 1);
    EXPECT_EQ(table->getCurrentHandName(), "jacksOrbetter_one_pair");
    // Hand_lost records the bet at the deal, so a winning hand logs it too, next to its Hand_win.
    EXPECT_EQ(countCalls("GoogleAnalyticsManager.LogGAEvent", {"economy", "sink", "Hand_lost", "500.0"}), 1);
    EXPECT_EQ(countCalls("GoogleAnalyticsManager.LogGAEvent", {"economy", "source", "Hand_win", "500.0"}), 1);
    EXPECT_FALSE(table->getWinAnimation()->getIsWinAnimationCompleted()) << "the banner plays";
}

TEST_F(TableTest, ALosingDrawPaysNothingAndBreaksTheStreak) {
    open("jacksorbetter", 10000);
    hand(kNothing, kPairOfJacks);
    ASSERT_EQ(table->getRoundsWonInOneRow(), 1);
    // Taken after the winning hand, so the next check sees only the second bet of 500 go.
    const int coins = user()->getTotalCoins();
    deal(kNothing);
    draw(kNothing);
    EXPECT_EQ(user()->getTotalCoins(), coins - 500);
    EXPECT_EQ(table->getRoundsWonInOneRow(), 0);
    EXPECT_EQ(defaults()->getInt("totalRoundPlayed"), 2);
    // The one Hand_win call belongs to the first hand; the losing draw must not add a second.
    EXPECT_EQ(countCalls("GoogleAnalyticsManager.LogGAEvent", {"economy", "source", "Hand_win", "500.0"}), 1);
    EXPECT_TRUE(table->getHandOverlay()->IsVisible());
    EXPECT_TRUE(table->getWinAnimation()->getIsWinAnimationCompleted());
}

// Both taps fall before the frame that delivers the deal, so the second meets a table whose deal
// and draw are disabled. Were it accepted, it could charge another 500 or draw at once and skip
// the hold phase.
TEST_F(TableTest, TwoPressesInOneFrameDealOnce) {
    open("jacksorbetter", 10000);
    tap(table->getNewHandButton());
    tap(table->getNewHandButton());
    drawFrame();
    EXPECT_EQ(user()->getTotalCoins(), 9500);
    EXPECT_EQ(table->getDealState(), 202);
    EXPECT_EQ(countCalls("GoogleAnalyticsManager.LogGAEvent", {"economy", "sink", "Hand_lost", "500.0"}), 1);
}

TEST_F(TableTest, HoldsToggleOnlyInTheHoldPhase) {
    open("jacksorbetter", 10000);
    tapCard(0);  // before the first deal
    EXPECT_FALSE(table->isHeld(0));
    tap(table->getNewHandButton());
    tapCard(0);  // the deal is in flight
    EXPECT_FALSE(table->isHeld(0));
    round()->doDealWithCards(kPairOfJacks[0], kPairOfJacks[1], kPairOfJacks[2], kPairOfJacks[3], kPairOfJacks[4]);
    drawFrame();
    // Card 0 is tapped once and stays held; card 1 is tapped twice and is released again.
    tapCard(0);
    tapCard(1);
    tapCard(1);
    EXPECT_TRUE(table->isHeld(0));
    EXPECT_FALSE(table->isHeld(1));
    // The table's own flag and the card object must agree, since the hold is kept in both places.
    EXPECT_TRUE(static_cast<ostrelune::CardObject*>(table->getCards()->objectAtIndex(0))->isHeld());
    draw(kPairOfJacks);
    untilBannerDone();
    tapCard(2);  // after the draw
    EXPECT_FALSE(table->isHeld(2));
}

TEST_F(TableTest, TheDrawKeepsTheHeldCards) {
    open("jacksorbetter", 10000);
    deal(kPairOfJacks);
    tapCard(0);
    tapCard(1);
    // The round draws by itself here instead of being given five cards, so only the two held
    // positions have a known result.
    tap(table->getNewHandButton());
    drawFrame();
    EXPECT_EQ(table->cardValue(0), kPairOfJacks[0]);
    EXPECT_EQ(table->cardValue(1), kPairOfJacks[1]);
    EXPECT_EQ(table->getDealState(), 203);
}

TEST_F(TableTest, JokersWildPaysItsOwnTableAndNamesItsHands) {
    open("jokerswild", 100000);
    EXPECT_EQ(table->currentBet(), 1000);
    hand(kNothing, kThreeTwos);
    // Win type 2 is the lowest paying hand of either game: a pair of jacks in one, three of a kind
    // here. The name and the pay must therefore come from the open game's own table.
    EXPECT_EQ(user()->getTotalCoins(), 100000 - 1000 + jokersPays(2, 0));
    EXPECT_EQ(table->getCurrentHandName(), "JockersWild_three_of_a_kind");
}

// --- The interstitial

struct MomentCase {
    const char* name;
    const char* trigger;
    const Cards* drawn;  // a small win (type 2) or a big one (type 8)
    int hands;           // winning hands played
    int shownAt;         // the hand whose win shows the interstitial; 0 none
};

class Interstitial : public TableTest, public ::testing::WithParamInterface<MomentCase> {};

// The expected count is 0 before the hand shownAt and 1 from then on. For third_big_win that reads
// 0, 0, 1, 1 over four hands; a shownAt of 0 expects no call at all.
TEST_P(Interstitial, OneMomentShowsItOncePerProcess) {
    const MomentCase& c = GetParam();
    globals()->setnativeXTriggerPoint(c.trigger);
    open("jacksorbetter", 1000000);
    for (int h = 1; h <= c.hands; ++h) {
        hand(kNothing, *c.drawn);
        EXPECT_EQ(countCalls("W3IManager.ShowNonRewardInterstitialAd"), c.shownAt && h >= c.shownAt ? 1 : 0)
            << "hand " << h;
    }
    EXPECT_FALSE(globals()->getIsTouchDisable()) << "the callback gave touch back";
}

// The fifth small win is followed by six more, so a counter that fired at every fifth win would
// show itself at the tenth. The two mixed cases play enough wins of the wrong size to reach the
// trigger if both sizes shared one counter.
INSTANTIATE_TEST_SUITE_P(
    Table, Interstitial,
    ::testing::Values(MomentCase{"fifth_small_win", "fiveWinsInOneSession", &kPairOfJacks, 11, 5},
                      MomentCase{"small_wins_do_not_count_big", "firstBigWinOfTheSession", &kPairOfJacks, 3, 0},
                      MomentCase{"first_big_win", "firstBigWinOfTheSession", &kFourAces, 2, 1},
                      MomentCase{"third_big_win", "thirdBigWinOfTheSession", &kFourAces, 4, 3},
                      MomentCase{"fifth_big_win", "fifthBigWinOfTheSession", &kFourAces, 5, 5},
                      MomentCase{"big_wins_do_not_count_small", "fiveWinsInOneSession", &kFourAces, 6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three big wins on one table and two on the next make five, so the interstitial appears on the
// second table. A counter kept in the screen would have restarted and stopped at 2.
TEST_F(TableTest, TheSixthBigWinShowsNothingAndTheCountersLiveForTheProcess) {
    globals()->setnativeXTriggerPoint("fifthBigWinOfTheSession");
    open("jacksorbetter", 1000000);
    for (int h = 0; h < 3; ++h) hand(kNothing, kFourAces);
    manager()->RemoveAllScreens();  // leave and come back: the counters go on
    open("jacksorbetter", 1000000);
    for (int h = 0; h < 2; ++h) hand(kNothing, kFourAces);
    EXPECT_EQ(GamePlayScreen::bigWinCount(), 5);
    EXPECT_EQ(countCalls("W3IManager.ShowNonRewardInterstitialAd"), 1);
    // Clears the once-only flag, so that the sixth win is turned down by its number and not
    // because an interstitial was already shown.
    globals()->setIsW3iAdShown(false);
    hand(kNothing, kFourAces);
    EXPECT_EQ(countCalls("W3IManager.ShowNonRewardInterstitialAd"), 1) << "the sixth";
}

struct LockCase {
    const char* name;
    const char* answer;  // the Java side: "shown" calls back, "silent" never does
    bool nativeX;
    int framesLocked;  // frames the lock holds after the win; -1: cleared by the foreground
};

class TouchLock : public TableTest, public ::testing::WithParamInterface<LockCase> {};

// A win that shows the interstitial locks touch until the Java side calls back. The cases cover a
// callback at once, a service that is off, and the two ways out when no callback comes: a limit in
// frames and a return to the foreground.
TEST_P(TouchLock, TheLockCannotFreezeTheTable) {
    const LockCase& c = GetParam();
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(c.nativeX);
    setJavaAnswer("W3IManager.ShowNonRewardInterstitialAd", c.answer);
    globals()->setnativeXTriggerPoint("firstBigWinOfTheSession");
    open("jacksorbetter", 1000000);
    deal(kNothing);
    draw(kFourAces);
    EXPECT_EQ(countCalls("W3IManager.ShowNonRewardInterstitialAd"), c.nativeX ? 1 : 0);
    // The moment is used up even when the service is disabled and no call was made.
    EXPECT_TRUE(globals()->getIsW3iAdShown());
    if (c.framesLocked == 0) {
        EXPECT_FALSE(globals()->getIsTouchDisable());
        return;
    }
    ASSERT_TRUE(globals()->getIsTouchDisable());
    drawFrame();
    EXPECT_TRUE(table->getBusyIndicator()->IsVisible());
    const int coins = user()->getTotalCoins();
    // With the banner finished, only the lock can be what stops the New Hand press. The unchanged
    // coins prove that no bet was charged.
    untilBannerDone();
    tap(table->getNewHandButton());  // ignored while locked
    drawFrame();
    EXPECT_EQ(user()->getTotalCoins(), coins);
    if (c.framesLocked < 0) {
        goBackground();
        goForeground();
        drawFrame();
        EXPECT_FALSE(globals()->getIsTouchDisable());
        return;
    }
    int frames = 0;
    // The limit of twice the expected frames ends the loop if the lock is never released, so the
    // test fails instead of hanging.
    while (globals()->getIsTouchDisable() && frames < 2 * c.framesLocked) {
        drawFrame();
        ++frames;
    }
    EXPECT_FALSE(globals()->getIsTouchDisable());
    EXPECT_LE(frames, c.framesLocked);
    // Frames drawn since the win, such as those spent on the banner, have already used part of the
    // lock. The loop therefore sees fewer than kTouchLockFrames, and up to 60 missing frames are
    // allowed for.
    EXPECT_GE(frames, c.framesLocked - 60);
    // The busy indicator is checked one frame after the release, when the table has had a chance
    // to hide it.
    drawFrame();
    EXPECT_FALSE(table->getBusyIndicator()->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, TouchLock,
                         ::testing::Values(LockCase{"answered_at_once", "shown", true, 0},
                                           LockCase{"none_available", "none", true, 0},
                                           LockCase{"service_disabled", "silent", false, 0},
                                           LockCase{"no_callback_times_out", "silent", true,
                                                    GamePlayScreen::kTouchLockFrames},
                                           LockCase{"no_callback_foreground", "silent", true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag starts false, so a true value afterwards can only come from the "none" answer given
// during the winning hand.
TEST_F(TableTest, TheInterstitialCallbackMarksNoneAvailable) {
    globals()->setNonRewardInterstitialAdNotAvailable(false);
    setJavaAnswer("W3IManager.ShowNonRewardInterstitialAd", "none");
    globals()->setnativeXTriggerPoint("firstBigWinOfTheSession");
    open("jacksorbetter", 1000000);
    hand(kNothing, kFourAces);
    EXPECT_TRUE(globals()->getNonRewardInterstitialAdNotAvailable());
    globals()->setNonRewardInterstitialAdNotAvailable(false);
}

// --- Double or Nothing

TEST_F(TableTest, TheOfferAppearsAfterTheGlowAndATouchElsewhereWithdrawsIt) {
    open("jacksorbetter", 100000);
    hand(kNothing, kPairOfJacks);
    // The button arrives some frames after the win; the loop waits for it, but no longer than 60
    // frames.
    for (int i = 0; i < 60 && !table->getDoubleOrNothingButton()->IsVisible(); ++i) drawFrame();
    ASSERT_TRUE(table->getDoubleOrNothingButton()->IsVisible());
    EXPECT_TRUE(table->getDoubleOrNothingButton()->getIsEnabled());
    tap(table->getBetOneButton()->GetX() + 5, 150);  // the felt, no card
    // Hiding is not enough: the button must be disabled as well, so that the withdrawn offer
    // cannot be taken.
    EXPECT_FALSE(table->getDoubleOrNothingButton()->IsVisible());
    EXPECT_FALSE(table->getDoubleOrNothingButton()->getIsEnabled());
}

TEST_F(TableTest, ACashOutShowsTheAmountOnTheBannerAtTheNextFrame) {
    open("jacksorbetter", 100000);
    hand(kNothing, kFourAces);  // 12,500
    for (int i = 0; i < 60 && !table->getDoubleOrNothingButton()->IsVisible(); ++i) drawFrame();
    ASSERT_TRUE(table->getDoubleOrNothingButton()->IsVisible());
    const int coins = user()->getTotalCoins();
    tap(table->getDoubleOrNothingButton());
    ASSERT_EQ(screensOf<vqr::DoubleOrNothingMiniGameScreen>(), 1);
    EXPECT_EQ(countCalls("GoogleAnalyticsManager.LogGAEvent", {"DoN_JOB", "DONIconTaps", "DONIconTaps", "1.0"}), 1);
    // A won red bet (the next card a diamond), cashed out: the pot of 25,000
    // in place of the stake.
    for (std::uint32_t seed = 1;; ++seed) {
        // Each seed is tried with one draw below 4. The draw uses up the first value, so a seed
        // that gives 1 is set again and the mini-game's own draw gets that same value.
        vqr::RandomSource::shared().seed(seed);
        if (vqr::RandomSource::shared().uniformBelow(4) == 1) {
            vqr::RandomSource::shared().seed(seed);
            break;
        }
    }
    vqr::DoubleOrNothingMiniGameScreen* game = nullptr;
    // The mini-game is looked up by type among all open screens, so the test does not rely on its
    // place in the stack.
    for (int i = 0; i < manager()->getScreenCount(); ++i)
        if (auto* s = dynamic_cast<vqr::DoubleOrNothingMiniGameScreen*>(manager()->getScreenAt(i))) game = s;
    ASSERT_NE(game, nullptr);
    game->OnTouchRedColorButton(nullptr);
    game->OnTouchCashOutButton(nullptr);
    // The stake of 12,500 was already paid with the hand. Winning makes the pot 25,000, so the
    // cash-out adds only the other 12,500, while the banner shows the full pot.
    EXPECT_EQ(user()->getTotalCoins(), coins + 12500);
    drawFrame();
    EXPECT_EQ(table->getDoubleOrNothingWinAnimation()->getWinAmountLabel()->getText(), "25,000");
    EXPECT_FALSE(table->getDoubleOrNothingWinAnimation()->getIsWinAnimationCompleted());
    // The amount handed over by the mini-game is back to 0 once shown, so a later frame cannot
    // announce it again.
    EXPECT_EQ(globals()->getDoubleOrNothingWinCoins(), 0);
}

// Points of the win banners' colours (#e0b020, #f0d040) in the upper table,
// read at every design point, in runs of 30 or more along a row: longer
// than a falling coin.
int bannerInk(const GlContext* gl) {
    int n = 0;
    for (int y = 190; y < 300; ++y)
        for (int x = 0, run = 0; x <= 480; ++x) {
            const Rgba c = gl->pixel(std::min(x, 479) * 2, y * 2);
            auto near = [&](int r, int g, int b) {
                return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
            };
            if (x < 480 && (near(0xe0, 0xb0, 0x20) || near(0xf0, 0xd0, 0x40))) {
                ++run;
                continue;
            }
            if (run >= 30) n += run;
            run = 0;
        }
    return n;
}

// Near-black points in the banner's box (300 x 90 about (250, 240)), where
// the pay table is navy: an outline drawn there.
int outlineInk(const GlContext* gl) {
    int n = 0;
    for (int y = 195; y < 285; ++y)
        for (int x = 100; x < 400; ++x) {
            const Rgba c = gl->pixel(x * 2, y * 2);
            // The comparison counts as 1 when true. Blue may go up to 31, yet the limit still has
            // to leave out the navy of the pay table behind.
            n += c.r < 16 && c.g < 16 && c.b < 32;
        }
    return n;
}

// The banner is looked for in pixels, because a label can hold the right text while something is
// drawn too early or not at all. It must be absent on the first frame, after 30 more frames and
// after the dismissing touch.
TEST_F(TableTest, TheCashOutBannerShowsOnlyAfterACashOutUntilTheNextTouch) {
    open("jacksorbetter", 100000);
    EXPECT_EQ(bannerInk(gl), 0) << "the table's first frame shows no banner";
    EXPECT_EQ(outlineInk(gl), 0) << "nor its outline";
    for (int i = 0; i < 30; ++i) drawFrame();
    EXPECT_EQ(bannerInk(gl), 0) << "nor later, before any win";
    hand(kNothing, kFourAces);
    for (int i = 0; i < 60 && !table->getDoubleOrNothingButton()->IsVisible(); ++i) drawFrame();
    ASSERT_TRUE(table->getDoubleOrNothingButton()->IsVisible());
    tap(table->getDoubleOrNothingButton());  // also stops the hand's banner
    vqr::DoubleOrNothingMiniGameScreen* game = nullptr;
    for (int i = 0; i < manager()->getScreenCount(); ++i)
        if (auto* s = dynamic_cast<vqr::DoubleOrNothingMiniGameScreen*>(manager()->getScreenAt(i))) game = s;
    ASSERT_NE(game, nullptr);
    // Cashes out without placing a bet, so no seed is needed here.
    game->OnTouchCashOutButton(nullptr);
    // Back at the table, the hand's achievements are announced over it
    // first; they are closed without a touch on the table.
    for (int i = 0; i < 40; ++i) {
        drawFrame();
        if (auto* news = dynamic_cast<vqr::AchievementDisplayScreen*>(manager()->getTopScreen()))
            news->OnTouchAwsomeBtn(nullptr);
    }
    ASSERT_EQ(manager()->getTopScreen(), table);
    EXPECT_GT(bannerInk(gl), 3000) << "back at the table, the cash-out's banner";
    tap(table->getBetOneButton()->GetX() + 5, 150);
    for (int i = 0; i < 2; ++i) drawFrame();
    EXPECT_EQ(bannerInk(gl), 0) << "gone at the first touch";
}

// --- The tutorial hand

TEST_F(TableTest, TheTutorialDealsItsFixedHandAndPaysItWithoutRecords) {
    // Both flags are set before the table opens, so the tutorial is under way when the screen
    // starts.
    defaults()->setBool(true, "isTutorialStarted");
    defaults()->setBool(false, "isTutorialCompleted");
    open("jacksorbetter", 50000);
    drawFrame();
    vqr::TutorialScreen* overlay = table->getTutorialScreen();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(manager()->getTopScreen(), overlay);

    tap(table->getNewHandButton());  // step 1, through the overlay
    drawFrame();
    // Cards 12 and 51 are aces, at positions 0 and 3. The test holds exactly these two, and the
    // drawn hand below keeps them in place while positions 1, 2 and 4 change.
    const Cards dealt = {12, 35, 40, 51, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table->cardValue(i), dealt[std::size_t(i)]) << i;
    // The overlay moves on with each expected action: the deal brings it to 1, the two holds to 3
    // and the draw to 4.
    EXPECT_EQ(overlay->getCurrentIndex(), 1);
    tapCard(0);
    tapCard(3);
    EXPECT_TRUE(table->isHeld(0));
    EXPECT_TRUE(table->isHeld(3));
    EXPECT_EQ(overlay->getCurrentIndex(), 3);
    tap(table->getNewHandButton());  // step 4 draws four aces and pauses the overlay
    EXPECT_TRUE(overlay->isPaused());
    EXPECT_EQ(overlay->getCurrentIndex(), 4);
    drawFrame();
    const Cards drawn = {12, 25, 38, 51, 8};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table->cardValue(i), drawn[std::size_t(i)]) << i;
    // The coins are real even in the tutorial: 50000 less the bet of 500 plus 12,500 for four aces
    // gives 62000. The streak, round count, best hand and achievements below must stay untouched.
    EXPECT_EQ(user()->getTotalCoins(), 50000 - jacksPays(2, 0) + jacksPays(8, 0));
    EXPECT_EQ(table->getRoundsWonInOneRow(), 0);
    EXPECT_EQ(defaults()->getInt("totalRoundWon"), 0);
    EXPECT_EQ(static_cast<platform::Dictionary*>(defaults()->getObject("bestHandData"))->count(), 0u);
    EXPECT_EQ(static_cast<platform::Dictionary*>(defaults()->getObject("achievementDictionary"))->count(), 0u);
    EXPECT_TRUE(table->getAchievementsToShow()->empty());
    // Waits for the win to finish playing, with a limit of 400 frames. The step number must still
    // be 4 afterwards, since resuming is not a step of its own.
    for (int i = 0; i < 400 && overlay->isPaused(); ++i) drawFrame();
    EXPECT_FALSE(table->getDoubleOrNothingGlow()->IsVisible()) << "no Double-or-Nothing offer";
    EXPECT_FALSE(table->getDoubleOrNothingButton()->IsVisible());
    EXPECT_FALSE(overlay->isPaused()) << "resumed when the win has played";
    EXPECT_EQ(overlay->getCurrentIndex(), 4);

    // Leaving and coming back in the process does not push the overlay again.
    manager()->RemoveAllScreens();
    open("jacksorbetter", 50000);
    drawFrame();
    EXPECT_EQ(table->getTutorialScreen(), nullptr);
    EXPECT_EQ(manager()->getTopScreen(), table);
}

// --- What a player sees

TEST_F(TableTest, DealHoldAndResultInPixels) {
    open("jacksorbetter", 100000);
    auto near = [](Rgba p, Rgba want) {
        return std::abs(p.r - want.r) < 40 && std::abs(p.g - want.g) < 40 && std::abs(p.b - want.b) < 40;
    };
    // Card i's face is centred at (i * 86 + 67, 135) in the 480 x 320 design,
    // twice that in pixels, its large pip (or the back) there (2 points
    // right, clear of the back's pattern); its held marker just above it,
    // from 175 to 188.
    auto facePixel = [&](int i) { return gl->pixel((i * 86 + 67) * 2 + 4, 135 * 2); };
    // Reads 20 design points left of the card's centre at height 178, within the marker's band.
    // For card 1 that is pixel (266, 356).
    auto heldPixel = [&](int i) { return gl->pixel((i * 86 + 67) * 2 - 40, 178 * 2); };
    const Rgba back{0x30, 0x50, 0xa0, 255}, clubs{0x18, 0x18, 0x18, 255}, diamonds{0xd0, 0x1c, 0x1c, 255},
        held{0xf0, 0xe0, 0x20, 255};
    EXPECT_TRUE(near(facePixel(0), back)) << facePixel(0);

    deal(kPairOfJacks);  // J clubs, J diamonds, 2 hearts, 5 spades, 7 clubs
    for (int i = 0; i < 20; ++i) drawFrame();  // the flips end
    EXPECT_TRUE(near(facePixel(0), clubs)) << facePixel(0);
    EXPECT_TRUE(near(facePixel(1), diamonds)) << facePixel(1);
    // (Card 0's marker lies under the pay table's column frame until the
    // atlas places that frame.)
    EXPECT_FALSE(near(heldPixel(1), held)) << heldPixel(1);
    tapCard(1);
    drawFrame();
    EXPECT_TRUE(near(heldPixel(1), held)) << heldPixel(1);
    // The neighbouring card must stay unmarked, which shows that the tap held one card only.
    EXPECT_FALSE(near(heldPixel(2), held)) << heldPixel(2);

    draw(kPairOfJacks);
    for (int i = 0; i < 20; ++i) drawFrame();
    // The lit row: "Jacks or Better", the lowest, glows.
    const Rgba glow{0xc0, 0x20, 0x20, 255};
    int lit = 0;
    // Samples 39 points along the row at pixel height 404. More than 5 in the glow colour are
    // enough, so text drawn over the row does not fail the check.
    for (int x = 80; x < 860; x += 20)
        if (near(gl->pixel(x, (195 + 1 + 6) * 2), glow)) ++lit;
    EXPECT_GT(lit, 5);
}

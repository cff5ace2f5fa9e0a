// A card of the table: the face and glyph frames of each code, the flip, and
// holding.
#include "poker/CardObject.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

using ostrelune::CardObject;
using vqtest::str;

namespace {

struct Card : ::testing::Test {
    void SetUp() override {
        // The atlases are added once per process, by whichever test runs first. Later tests rely
        // on them outliving resetEngine(false).
        static bool loaded = false;
        if (!loaded) {
            vqtest::resetEngine(false);
            // The strip sizes match what the tests read back: symbol frames 0 to 5, and rank
            // frames 0 to 25 in two runs of thirteen.
            vqtest::addAtlas("Table-hd.png", vqtest::strip("cardSymbols", 6, 20, 30));
            vqtest::addAtlas("Table-hd.png", vqtest::strip("cardNumbers", 26, 8, 8));
            vqtest::addAtlas("Table-hd.png", vqtest::strip("cardFlipAnimation", 4, 20, 30));
            vqtest::addAtlas("Table-hd.png", vqtest::strip("heldCard", 1, 20, 6));
            loaded = true;
        }
        vqtest::resetEngine(false);
        // Every sprite is given its animation before resetCard(), so the reset has the last word
        // on what is visible and on which frame.
        card.getSymbolSprite()->PlayAnimationWithName(str("cardSymbols"), 0);
        card.getRankSprite()->PlayAnimationWithName(str("cardNumbers"), 0);
        card.getRankSpriteTurned()->PlayAnimationWithName(str("cardNumbers"), 0);
        card.getFlipSprite()->PlayAnimationWithName(str("cardFlipAnimation"), 0.5f);
        card.getHeldSprite()->PlayAnimationWithName(str("heldCard"), 0);
        card.resetCard();
    }
    // Draws until the flip has ended (or gives up).
    void finishFlip() {
        // The bound of 100 draws lets a flip that never ends show up as a failed expectation
        // instead of a hang.
        for (int i = 0; i < 100 && card.getFlipSprite()->IsVisible(); ++i) card.Draw();
    }
    CardObject card;
};

} // namespace

TEST_F(Card, EachCodeShowsItsSuitAndRankFrames) {
    struct Case { int code, symbol, rankFrame; };
    // The symbol is code / 13 + 1. The rank frame is code % 13, plus 13 for the two middle suits.
    // Code 38 gives 38 / 13 = 2, so symbol 3, and 38 % 13 = 12, so frame 25; code 51 has the same
    // rank in the last suit and stays at frame 12.
    const Case cases[] = {
        {0, 1, 0}, {12, 1, 12}, {13, 2, 13}, {25, 2, 25}, {26, 3, 13}, {38, 3, 25},
        {39, 4, 0}, {51, 4, 12},
    };
    for (const Case& c : cases) {
        card.setCard(c.code);
        finishFlip();
        EXPECT_EQ(card.getSymbolSprite()->GetFrame(), c.symbol) << c.code;
        EXPECT_EQ(card.getRankSprite()->GetFrame(), c.rankFrame) << c.code;
        EXPECT_EQ(card.getRankSpriteTurned()->GetFrame(), c.rankFrame) << c.code;
        EXPECT_FLOAT_EQ(card.getRankSprite()->GetAlpha(), 1) << c.code;
    }
    // Codes outside the deck still give a frame that exists: -1 falls back to rank frame 0, and
    // 1000 to symbol 5, the one the joker shows.
    EXPECT_EQ(CardObject::getConvertedRealCardValue(-1), 0);
    EXPECT_EQ(CardObject::getCardSymbol(1000), 5);
}

TEST_F(Card, ANewCardTurnsOverAndShowsItsFaceWhenTheFlipEnds) {
    card.setCard(25);
    EXPECT_TRUE(card.getFlipSprite()->IsVisible());
    // The face is held back in two ways during the flip: the symbol is made invisible, the glyphs
    // are made clear through their alpha.
    EXPECT_FALSE(card.getSymbolSprite()->IsVisible());
    EXPECT_FLOAT_EQ(card.getRankSprite()->GetAlpha(), 0);
    card.Draw();
    EXPECT_TRUE(card.getFlipSprite()->IsVisible());  // still turning
    finishFlip();
    EXPECT_FALSE(card.getFlipSprite()->IsVisible());
    EXPECT_TRUE(card.getSymbolSprite()->IsVisible());
    EXPECT_TRUE(card.getRankSprite()->IsVisible());
    EXPECT_TRUE(card.getRankSpriteTurned()->IsVisible());
}

TEST_F(Card, TheJokersGlyphsStayClearAfterTheFlip) {
    // An ordinary card goes first, so the glyphs hold frame 12 and not their reset frame when the
    // joker arrives.
    card.setCard(51);
    finishFlip();
    const int rank = card.getRankSprite()->GetFrame();
    card.setCard(52);
    finishFlip();
    EXPECT_EQ(card.getSymbolSprite()->GetFrame(), 5);
    EXPECT_EQ(card.getRankSprite()->GetFrame(), rank);  // left as they were
    // Other cards end their flip with alpha 1, so the end of the flip has to treat the joker
    // apart.
    EXPECT_FLOAT_EQ(card.getRankSprite()->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(card.getRankSpriteTurned()->GetAlpha(), 0);
}

TEST_F(Card, AHeldCardTakesItsNewCodeWithoutAFlipAndLosesTheHold) {
    card.setCard(3);
    finishFlip();
    // Touch is off until enabled, and without this the next call would leave the card unheld.
    card.setTouchEnabled(true);
    card.processTouch();
    ASSERT_TRUE(card.isHeld());
    EXPECT_TRUE(card.getHeldSprite()->IsVisible());
    card.setCard(40);
    EXPECT_FALSE(card.getFlipSprite()->IsVisible());
    EXPECT_TRUE(card.getSymbolSprite()->IsVisible());
    // Read with no Draw in between, so the frame must already be set by setCard itself: 40 / 13 =
    // 3, so symbol 4.
    EXPECT_EQ(card.getSymbolSprite()->GetFrame(), 4);
    EXPECT_FALSE(card.isHeld());
    EXPECT_FALSE(card.getHeldSprite()->IsVisible());
}

TEST_F(Card, TouchesToggleTheHoldOnlyWhileEnabled) {
    card.setCard(7);
    // Touch has not been enabled yet, so this one is ignored and not saved up for later.
    card.processTouch();
    EXPECT_FALSE(card.isHeld());
    card.setTouchEnabled(true);
    card.processTouch();
    EXPECT_TRUE(card.isHeld());
    card.processTouch();
    EXPECT_FALSE(card.isHeld());
    // Puts the hold back on, so that resetCard() has something to clear.
    card.processTouch();
    card.resetCard();
    EXPECT_FALSE(card.isHeld());
    EXPECT_FALSE(card.getHeldSprite()->IsVisible());
    // Code 7 shows symbol 1, so frame 0 can only come from the reset.
    EXPECT_EQ(card.getSymbolSprite()->GetFrame(), 0);
    EXPECT_FALSE(card.getRankSprite()->IsVisible());
}

#pragma once

// The poker table as the game runs it: the application started through the
// real JVM on a real GL surface (960 x 640), the table pushed on the screen
// stack, frames drawn through the renderer's native, touches routed by the
// screen manager. Deals and draws are fixed by dealing again with chosen
// cards before the notification is delivered: the screen reads the hand at
// delivery time.

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "TestGl.h"
#include "TestJvm.h"
#include "data/GameCategoryVO.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Dictionary.h"
#include "poker/CardObject.h"
#include "poker/HandInPlay.h"
#include "poker/LocalGamePlayManager.h"
#include "poker/PayTable.h"
#include "poker/SPHand.h"
#include "screens/GamePlayScreen.h"
#include "screens/GameVariables.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRInteractionObject.h"
#include "screens/WinAnimation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vqtest {

inline void callStaticVoid(const char* cls, const char* method, const char* sig, jint a = 0, jint b = 0) {
    JNIEnv* e = env();
    jclass c = e->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = e->GetStaticMethodID(c, method, sig);
    ASSERT_NE(m, nullptr) << method;
    e->CallStaticVoidMethod(c, m, a, b);
    ASSERT_FALSE(e->ExceptionCheck()) << method;
    e->DeleteLocalRef(c);
}

inline void drawFrame() { callStaticVoid("com/velqora/engine/EngineRenderer", "nativeRender", "()V"); }
inline void goBackground() { callStaticVoid("com/velqora/engine/EngineRenderer", "nativeOnPause", "()V"); }
inline void goForeground() { callStaticVoid("com/velqora/engine/EngineRenderer", "nativeOnResume", "()V"); }

inline dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
inline dunmere::DNMScreenManager* manager() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
inline ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }
inline vqr::GlobalsUtils* globals() { return vqr::GlobalsUtils::getInstance(); }
inline ostrelune::LocalGamePlayManager* round() { return ostrelune::LocalGamePlayManager::getInstance(); }

// The screens of the kind on the stack.
template <class T>
int screensOf() {
    int n = 0;
    for (int i = 0; i < manager()->getScreenCount(); ++i)
        if (dynamic_cast<T*>(manager()->getScreenAt(i))) ++n;
    return n;
}

using Cards = std::array<int, 5>;

// Card codes: suit * 13 + rank, rank 0 the Two to 12 the Ace; 52 the joker.
constexpr int card(int rank, int suit) { return suit * 13 + rank; }
constexpr int kTwo = 0, kTen = 8, kJack = 9, kQueen = 10, kKing = 11, kAce = 12, kJoker = 52;
const Cards kNothing = {card(0, 0), card(2, 1), card(4, 2), card(6, 3), card(kKing, 0)};
const Cards kPairOfJacks = {card(kJack, 0), card(kJack, 1), card(0, 2), card(3, 3), card(5, 0)};
const Cards kRoyalClubs = {card(kTen, 0), card(kJack, 0), card(kQueen, 0), card(kKing, 0), card(kAce, 0)};
const Cards kWildRoyal = {card(kTen, 0), card(kJack, 0), card(kQueen, 0), card(kKing, 0), kJoker};
const Cards kFourAces = {card(kAce, 0), card(kAce, 1), card(kAce, 2), card(kAce, 3), card(kTen, 0)};
const Cards kThreeTwos = {card(kTwo, 0), card(kTwo, 1), card(kTwo, 2), card(5, 3), card(7, 0)};

// The packaged tables' payout per coin by hand type (Jacks or Better at an
// ante of 500, Jokers Wild at 1000), as the game data's README gives them.
const int kJacksPerCoin[11] = {0, 0, 1, 2, 3, 4, 6, 9, 25, 50, 250};
const int kJokersPerCoin[12] = {0, 0, 1, 5, 8, 10, 35, 100, 200, 100, 1000, 250};
inline int jacksPays(int type, int column) {
    if (type == 10 && column == 4) return 4000 * 500;
    return kJacksPerCoin[type] * (column + 1) * 500;
}
inline int jokersPays(int type, int column) {
    if (type == 11 && column == 4) return 4000 * 1000;
    return kJokersPerCoin[type] * (column + 1) * 1000;
}

inline void selectGame(const std::string& id) {
    auto* category = new ostrelune::GameCategoryVO();  // autoreleased
    category->fromObj(dunmere::DNMString::createWithString("{\"id\":\"" + id + "\",\"roomPrefix\":\"room_" + id + "\"}"));
    vqr::GameVariables::getInstance()->setSelectedTournament(category);
}

class TableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        jvm();
        gl = new GlContext(960, 640);
        callStaticVoid("com/velqora/engine/EngineRenderer", "nativeInit", "(II)V", 960, 640);
        drawFrame();
    }
    static void TearDownTestSuite() {
        manager()->RemoveAllScreens();
        delete gl;
        gl = nullptr;
    }

    void SetUp() override {
        manager()->RemoveAllScreens();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        vqr::GamePlayScreen::resetProcessState();
        defaults()->setBool(false, "isTutorialStarted");
        defaults()->setBool(true, "isTutorialCompleted");
        defaults()->setInt(0, "totalXpToSync");
        defaults()->setInt(0, "totalRoundPlayed");
        defaults()->setInt(0, "totalRoundWon");
        defaults()->setInt(0, "weeklyLootValue");
        defaults()->setInt(0, "LifeTimeLootValue");
        defaults()->setObject(platform::Dictionary::create(), "achievementDictionary");
        defaults()->setObject(platform::Dictionary::create(), "bestHandData");
        defaults()->setObject(platform::Dictionary::create(), "bestHandDataThisWeek");
        for (const std::string& game : ostrelune::HandInPlay::games())
            defaults()->setObject(platform::Dictionary::create(), ostrelune::HandInPlay::keyOf(game));
        globals()->setIsW3iAdShown(false);
        globals()->setIsTouchDisable(false);
        globals()->setnativeXTriggerPoint("");
        globals()->setXpAwardedPerWin(2);
        ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(true);
        clearJavaAnswers();
        recordJavaCalls(true);
        clearJavaCalls();
    }
    void TearDown() override {
        manager()->RemoveAllScreens();
        clearJavaAnswers();
    }

    // Opens the table of the game with that many coins, one frame drawn.
    vqr::GamePlayScreen* open(const std::string& game, int coins) {
        selectGame(game);
        user()->setCoins(coins);
        table = new vqr::GamePlayScreen();
        manager()->AddScreen(table);
        drawFrame();
        return table;
    }

    // Touches at design coordinates (bottom-left, 480 x 320), as the
    // surface's pixels reach the screen manager.
    static void down(float x, float y) { manager()->HandleTouchAtX(int(x * 2), int(y * 2)); }
    static void up(float x, float y) { manager()->HandleTouchEndAtX(int(x * 2), int(y * 2)); }
    static void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // A tap at the middle of the object's frame, where the atlas places it
    // (design coordinates, bottom-left origin).
    static void tap(dunmere::DNMBasicObject* o) {
        tap(o->GetX() + o->GetOffsetX() + o->GetDrawRectWidth() / 2,
            o->GetY() + o->GetOffsetY() + o->GetDrawRectHeight() / 2);
    }
    void tapCard(int i) {
        vqr::VQRBasicObject* face =
            static_cast<ostrelune::CardObject*>(table->getCards()->objectAtIndex(std::size_t(i)))->getSymbolSprite();
        tap(face);
    }

    // Presses New Hand, fixes the cards dealt, draws the frame that delivers the deal.
    void deal(const Cards& c) {
        tap(table->getNewHandButton());
        round()->doDealWithCards(c[0], c[1], c[2], c[3], c[4]);
        drawFrame();
    }
    // Presses New Hand in the hold phase, fixes the cards drawn, delivers the draw.
    void draw(const Cards& c) {
        tap(table->getNewHandButton());
        round()->doDrawWithCards(c[0], c[1], c[2], c[3], c[4]);
        drawFrame();
    }
    // Frames until the win banner has played (a touch is then taken again).
    void untilBannerDone() {
        for (int i = 0; i < 400 && !table->getWinAnimation()->getIsWinAnimationCompleted(); ++i) drawFrame();
        ASSERT_TRUE(table->getWinAnimation()->getIsWinAnimationCompleted());
    }
    // A whole hand: deal, draw the given cards, wait for the banner.
    void hand(const Cards& dealt, const Cards& drawn) {
        deal(dealt);
        draw(drawn);
        untilBannerDone();
    }
    static std::vector<std::string> ids(platform::Array* a) {
        std::vector<std::string> out;
        for (platform::Object* o : *a) out.push_back(static_cast<platform::String*>(o)->getString());
        return out;
    }

    static GlContext* gl;
    vqr::GamePlayScreen* table = nullptr;
};

inline GlContext* TableTest::gl = nullptr;

} // namespace vqtest

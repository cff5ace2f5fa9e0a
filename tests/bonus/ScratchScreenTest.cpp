// The daily scratch card and its result pop-up on the real game: the JVM with
// the host's Java classes (billing stand-in included), a GL surface with the
// packaged art, the real user defaults in the test's documents folder, a
// JSON-RPC server on 127.0.0.1, and touches routed through the screen
// manager in surface pixels, as the game layer hands them on.
#include "bonus/BuyAGamePopUpScreen.h"
#include "bonus/RandomSource.h"
#include "bonus/ScratchCardRules.h"
#include "bonus/ScratchScreen.h"
#include "bonus/WinObject.h"
#include "screens/TutorialScreen.h"
#include "screens/VQRInteractionObject.h"
#include "screens/WinAnimation.h"
#include "store/DNMIAPAdapter.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/display/DNMScratchObject.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "platform/Array.h"
#include "platform/AudioEngine.h"
#include "platform/Jni.h"

#include "BonusTestSupport.h"
#include "GlThreadPump.h"
#include "HttpTestServer.h"
#include "SavedDefaults.h"

#include <json/json.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <thread>

using vqr::BuyAGamePopUpScreen;
using vqr::ScratchCardRules;
using vqr::ScratchScreen;
using namespace vqtest;

namespace {

// The order is load-bearing: a colour's number indexes kValues and the value texts, and colour * 3
// + k numbers its sevens. Green 1 is cell 2 * 3 + 1 = 7, and the reds are cells 9 to 11.
// Reordering the names would make the tests rub and price the wrong cells.
enum Colour { Black, Blue, Green, Red };
// The packaged "scratchers" rows: the four colours, the lost card's bonus.
constexpr int kValues[] = {1000, 2500, 5000, 10000};
// Paid by the result pop-up when the card and the panel both miss, so a lost card that started on
// 5000 coins ends on 7000.
constexpr int kFreeBonus = 2000;
// Written to the player before a card is opened. Payouts are checked as this plus the amount paid,
// so a test that loops over cases must write it again or the previous case's winnings would carry
// over.
constexpr int kStartCoins = 5000;

// Whole seconds of wall-clock time, the unit of the saved reset time. Comparisons with it leave a
// margin of seconds because real time passes while frames run.
double now() { return static_cast<double>(std::time(nullptr)); }

// The saved file may hold a boolean as text or as a JSON boolean, so both are read. A key that is
// absent gives a null value, which reads as false; checks that a flag is still unset therefore
// hold whether it was saved as false or not saved.
bool flag(const Json::Value& v) { return v.isString() ? v.asString() == "1" || v.asString() == "true" : v.asBool(); }

// Touches as the game layer hands them to the screen manager: surface pixels, y up.
void down(float x, float y) { screens()->HandleTouchAtX(int(x * 2), int(y * 2)); }
void move(float x, float y) { screens()->HandleTouchMoveAtX(int(x * 2), int(y * 2)); }
void up(float x, float y) { screens()->HandleTouchEndAtX(int(x * 2), int(y * 2)); }
void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Counts the effects started since the last clearCalls, which SetUp makes, so a test sees its own
// sounds and not those of the test before. The path must match exactly.
int plays(const std::string& sound) {
    int n = 0;
    for (const auto& c : platform::AudioEngine::shared().calls("playEffect")) n += c.path == sound;
    return n;
}

// Waits until the simulated store has given every answer queued so far.
void drainStore() {
    // Goes straight to the Java class, since the answers are queued on that side. The local
    // reference is dropped by hand because this is called in loops from native code, where no
    // return to Java would free it.
    JNIEnv* e = platform::Jni::env();
    jclass cls = e->FindClass("com/dunmere/dnmjavalib/DNMInAppBilling");
    e->CallStaticVoidMethod(cls, e->GetStaticMethodID(cls, "drain", "()V"));
    e->DeleteLocalRef(cls);
}

// Plays the card through touches and frames as a player would. The usual path is open, rub, a wait
// of kDelayFrames for the result, untilPanel, rubPanel and a second wait, after which result()
// finds the pop-up; playToResult runs that whole chain. Balances are then read back from the saved
// file, not from memory. The user defaults, globals, layout flags and RPC address outlive a single
// screen, so SetUp and TearDown put them back.
struct ScratchCard : BonusStage {
    HttpTestServer server;

    void SetUp() override {
        // The base stage comes up before anything here uses it and goes down last in TearDown,
        // after this fixture has put its shared settings back.
        BonusStage::SetUp();
        server.onRpc("User.resetDailyBonus", HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{}})"));
        // Asked for after a successful reset. Tests count these requests to tell whether the card
        // handled the reset's reply.
        server.onRpc("User.getDailyBonus",
                     HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{"remainingTime":86400}})"));
        dunmere::JSONRPCClient::SetURL(server.url("/rpc/"));
        player()->setUserID("player-4410");
        player()->setCoins(kStartCoins);
        // Zero lies in the past, so the day's card starts out due. A consumed card moves this
        // about 86400 seconds ahead of now, which the tests can tell apart from zero.
        defaults()->setDouble(0, "dailyBonusResetTime");
        defaults()->setBool(false, "isPushNotificationDisabled");
        defaults()->synchronize();
        globals()->setCataboomScratcherScreen(false);
        globals()->setCataboomPrizeWin(false);
        globals()->setIsNeedToShowBuyScreenForDailyBonus(false);
        globals()->setBonusNotificationCount(2);
        dunmere::EngineUtils::GetInstance()->setIsIPad(false);
        dunmere::EngineUtils::GetInstance()->setIsIPhone5(false);
        // Sounds made during set-up are dropped here, so plays() starts from zero.
        platform::AudioEngine::shared().clearCalls();
    }
    void TearDown() override {
        dunmere::EngineUtils::GetInstance()->setIsIPad(false);
        // The condition is never true, so this pumps for the full 100 ms. Replies still under way
        // get that time to be delivered before the server's address is cleared and the stage taken
        // down.
        pumpUntil([] { return false; }, std::chrono::milliseconds(100));
        dunmere::JSONRPCClient::SetURL("");
        globals()->setCataboomScratcherScreen(false);
        globals()->setCataboomPrizeWin(false);
        globals()->setIsNeedToShowBuyScreenForDailyBonus(false);
        BonusStage::TearDown();
    }

    // A card dealt from a fixed seed, loaded and drawn once.
    ScratchScreen* open(std::uint64_t seed = 7) {
        // Seeding has to come before AddScreen because the card deals itself from the shared
        // source while loading. A test that seeds with the same number and deals its own
        // ScratchCardRules then gets the same layout.
        vqr::RandomSource::shared().seed(seed);
        screens()->AddScreen(new ScratchScreen());
        // Null if some other screen is on top, which is why tests check the result or go on to use
        // it at once.
        auto* card = dynamic_cast<ScratchScreen*>(screens()->getTopScreen());
        frame();
        return card;
    }
    static ScratchScreen* card() {
        // A closed screen can stay in the list for a few frames while it leaves, so exiting ones
        // are passed over. Null therefore means that no live card is left, even if one is still on
        // its way out.
        for (ScratchScreen* s : screensOf<ScratchScreen>())
            if (!s->isScreenExiting()) return s;
        return nullptr;
    }
    static BuyAGamePopUpScreen* result() {
        // Same rule as card(): a pop-up that is already leaving does not count as the result, and
        // null means none is showing.
        for (BuyAGamePopUpScreen* s : screensOf<BuyAGamePopUpScreen>())
            if (!s->isScreenExiting()) return s;
        return nullptr;
    }
    // The centre of the k-th seven (0-2) of a colour on this card.
    static ScratchCardRules::Point seven(ScratchScreen* s, int colour, int k) {
        // Reads the layout from the screen's own rules, so the position holds for whatever seed
        // the card was dealt from. k must stay within 0 to 2, or the index runs on into the next
        // colour's cells.
        return ScratchCardRules::placeCentre(s->getRules().placeOfCell(colour * 3 + k));
    }
    // Rubs from the first seven to the last, one move on each; with
    // `moveAfter`, one more move on the card once all are reached.
    static void rub(ScratchScreen* s, const std::vector<std::pair<int, int>>& sevens, bool moveAfter = false) {
        // The list must not be empty. The finger goes down on the first seven and the loop then
        // moves onto that same seven, so the first one is reached by a move like the others.
        const ScratchCardRules::Point first = seven(s, sevens[0].first, sevens[0].second);
        down(first.x, first.y);
        ScratchCardRules::Point at = first;
        for (const auto& [colour, k] : sevens) {
            at = seven(s, colour, k);
            move(at.x, at.y);
        }
        // One point is two surface pixels, enough for a real move while the finger still rests on
        // the last seven. It tells a result that waits for a further move from one that starts at
        // the lift.
        if (moveAfter) move(at.x + 1, at.y);
        up(at.x, at.y);
    }
    // Frames until the small panel shows; a touch end once the banner has
    // played cuts a celebration's coins short, as a player's does.
    static bool untilPanel(ScratchScreen* s) {
        // The limit keeps a panel that does not appear from hanging the run. After 3000 frames the
        // loop gives up and the function returns false, which callers assert on.
        for (int i = 0; i < 3000 && !s->getIsJackPotDisplayed(); ++i) {
            if (s->isCelebrating() && s->getWinAnimation()->getIsWinAnimationCompleted()) up(40, 300);
            frame();
        }
        frame();
        return s->getIsJackPotDisplayed();
    }
    // Rubs the small panel over the given share of its height, from the bottom.
    static void rubPanel(float share) {
        // The first touch goes to the pointer shown over the panel, so the rubbing moves are sent
        // after the frame in which it goes.
        down(140, 107);
        frame();  // the pointer leaves
        // Rows are 6 points apart from y 44. A share of 1 gives the limit 174, so rows run to 170:
        // 22 rows of 26 moves each. A share of 0.1 gives the limit 53.4, which leaves just the
        // rows at 44 and 50.
        for (float y = 44; y <= 40 + 134 * share; y += 6)
            for (float x = 64; x <= 216; x += 6) move(x, y);
        up(140, 60);
    }
    // From six rubbed sevens to the result pop-up.
    BuyAGamePopUpScreen* playToResult(const std::vector<std::pair<int, int>>& sevens) {
        // Opens with the default seed, so the panel's outcome is fixed but not chosen here;
        // callers that depend on it should read the balance afterwards. Each wait runs one frame
        // beyond the delay. The return is null if no pop-up came up.
        ScratchScreen* s = open();
        rub(s, sevens);
        frames(ScratchScreen::kDelayFrames + 1);
        EXPECT_TRUE(untilPanel(s));
        rubPanel(1);
        frames(ScratchScreen::kDelayFrames + 1);
        return result();
    }
};

// ---- The rules on the real screen

TEST_F(ScratchCard, EachCellShowsItsColoursValueBesideItAndTheCardIsDealtAtLoading) {
    ScratchScreen* s = open(11);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getCells()->count(), 12u);
    ScratchCardRules expected;
    // The shared source is seeded again with the number given to open, so this second deal repeats
    // the card's own and gives the expected places independently of the screen.
    vqr::RandomSource::shared().seed(11);
    expected.deal(vqr::RandomSource::shared());
    for (std::size_t i = 0; i < 12; ++i) {
        auto* cell = static_cast<dunmere::WinObject*>(s->getCells()->objectAtIndex(i));
        auto* label = static_cast<dunmere::DNMTTFLabel*>(s->getValueLabels()->objectAtIndex(i));
        const ScratchCardRules::Point p = ScratchCardRules::placeCentre(expected.placeOfCell(int(i)));
        // Integer division recovers the colour from the cell number: cell 7 gives 7 / 3 = 2,
        // Green, worth 5000.
        EXPECT_EQ(cell->type, int(i) / 3);
        EXPECT_EQ(cell->value, kValues[i / 3]);
        EXPECT_FLOAT_EQ(cell->GetCenterX(), p.x) << i;
        EXPECT_FLOAT_EQ(cell->GetCenterY(), p.y) << i;
        // The value label hangs right of and below the centre by this fixed offset. A move on the
        // label also picks the cell, so shifting it changes where touches count.
        EXPECT_FLOAT_EQ(label->GetCenterX(), p.x + 9) << i;
        EXPECT_FLOAT_EQ(label->GetCenterY(), p.y - 12) << i;
    }
    const std::string texts[] = {"1,000", "2,500", "5,000", "10,000"};
    for (int colour = 0; colour < 4; ++colour)
        EXPECT_EQ(static_cast<dunmere::DNMTTFLabel*>(s->getValueLabels()->objectAtIndex(colour * 3))->getText(),
                  texts[colour]);
    EXPECT_TRUE(globals()->getScatchScreenActive());
    EXPECT_TRUE(s->isGlowing());
}

// Pins the ring as strictly between its radii: 10 and 20 points on the phone, 30 and 45 on the
// large layout. The slanted offsets land exactly on a bound: 6,8 is 10 away, 12,16 is 20, 18,24 is
// 30 and 27,36 is 45, and none of these is a hit.
TEST_F(ScratchCard, TheRingTestExcludesBothBoundsOnEachLayout) {
    ScratchScreen* s = open();
    // Cell 4 is the second blue seven. Which cell is used does not matter, as the offsets are
    // taken from its own centre.
    auto* cell = static_cast<dunmere::WinObject*>(s->getCells()->objectAtIndex(4));
    const int cx = int(cell->GetCenterX()), cy = int(cell->GetCenterY());
    struct Case { bool large; int dx, dy; bool hit; };
    const Case cases[] = {
        {false, 0, 0, false},  {false, 10, 0, false}, {false, 6, 8, false}, {false, 11, 0, true},
        {false, 0, -19, true}, {false, 12, 16, false}, {false, -20, 0, false},
        {true, 30, 0, false},  {true, 18, 24, false}, {true, 31, 0, true},  {true, 0, 44, true},
        {true, 27, 36, false}, {true, -45, 0, false}, {true, 15, 0, false},
    };
    for (const Case& c : cases) {
        // The layout is switched while the card is already open, so the ring test has to look at
        // the flag at the time of the call and not keep radii from loading.
        dunmere::EngineUtils::GetInstance()->setIsIPad(c.large);
        EXPECT_EQ(s->DistanceBetween(cx + c.dx, cy + c.dy, cell), c.hit)
            << (c.large ? "large" : "phone") << " at " << c.dx << "," << c.dy;
    }
    dunmere::EngineUtils::GetInstance()->setIsIPad(false);
    dunmere::EngineUtils::GetInstance()->setIsIPhone5(true);
    // 31 points is beyond the phone's outer bound of 20 but inside the large ring of 30 to 45, so
    // a hit here can come from the large radii alone.
    EXPECT_TRUE(s->DistanceBetween(cx + 31, cy, cell)) << "a tall phone takes the large ring";
}

// A move picks a cell by the ring inside its frame or by either label.
TEST_F(ScratchCard, AMovePicksByTheRingOrByALabel) {
    // Offsets are from the seven's centre. The value label's case shows the two ways apart: 30,-12
    // is about 32 points away, outside the phone's ring, yet within a label 45 points wide centred
    // 9 to the right, whose end is at 31.5.
    struct Case { const char* name; bool large; float dx, dy; bool picked; };
    const Case cases[] = {
        {"the centre lies in the blank label", false, 0, 0, true},
        {"within 10 points, in the blank label", false, 5, 5, true},
        {"19 points left: the ring", false, -19, 0, true},
        {"20 points left: neither", false, -20, 0, false},
        {"the value label's right end", false, 30, -12, true},
        {"large: 30 points left is neither", true, -30, 0, false},
        {"large: 31 points left, the ring", true, -31, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open so that the card is also laid out for this size. The last case leaves
        // the flag on, and TearDown turns it off again.
        dunmere::EngineUtils::GetInstance()->setIsIPad(c.large);
        ScratchScreen* s = open();
        const ScratchCardRules::Point p = seven(s, Green, 1);
        down(p.x + c.dx, p.y + c.dy);
        move(p.x + c.dx, p.y + c.dy);
        ASSERT_EQ(s->getPickedCells()->count(), c.picked ? 1u : 0u);
        if (c.picked) {
            // Picks hold cell numbers, so the second green seven must be recorded as 7.
            EXPECT_EQ(s->getRules().picks()[0], Green * 3 + 1);
        }
        // Clears the stack so that the next case opens on a fresh card and no earlier one is left
        // to take its touches.
        screens()->RemoveAllScreens();
    }
}

// Sessions of six (or seven) sevens rubbed: what the card pays, what the
// file holds, and that the day's card is consumed whatever the outcome.
TEST_F(ScratchCard, SixPicksPayEveryColourWhoseThreeSevensArePicked) {
    using S = std::vector<std::pair<int, int>>;
    // paid is the sum over the colours with three picked sevens, and picks is how many cells
    // count, which stays at six even if more are rubbed.
    struct Case {
        const char* name;
        S sevens;
        bool moveAfter;
        int paid;
        std::size_t picks;
    };
    // Black and red alternate so that both complete within six picks and pay 1000 + 10000 = 11000.
    // In the last row the third red comes seventh: the six that count hold two each of red, blue
    // and black, so nothing is paid.
    const Case cases[] = {
        {"three blue", {{Blue, 0}, {Blue, 1}, {Blue, 2}, {Black, 0}, {Green, 0}, {Red, 0}}, true, kValues[Blue], 6},
        {"black and red together", {{Black, 0}, {Red, 0}, {Black, 1}, {Red, 1}, {Black, 2}, {Red, 2}}, true,
         kValues[Black] + kValues[Red], 6},
        {"two of three colours", {{Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}}, true, 0, 6},
        {"lifted right after the sixth pick", {{Green, 0}, {Blue, 2}, {Green, 1}, {Black, 1}, {Red, 2}, {Green, 2}},
         false, kValues[Green], 6},
        {"the seventh is no pick", {{Red, 0}, {Red, 1}, {Blue, 0}, {Blue, 1}, {Black, 0}, {Black, 1}, {Red, 2}},
         true, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has paid out and consumed the day's card, so the balance, the reset time
        // and the played flag are put back and written to the file before the next card opens.
        player()->setCoins(kStartCoins);
        defaults()->setDouble(0, "dailyBonusResetTime");
        defaults()->setBool(false, "freeDailyScratcherPlayed");
        defaults()->synchronize();
        // The server keeps counting across the cases, so each case compares with the number it
        // started from.
        const std::size_t resets = server.rpcCount("User.resetDailyBonus");
        ScratchScreen* s = open();
        rub(s, c.sevens, c.moveAfter);
        EXPECT_EQ(s->getPickedCells()->count(), c.picks);
        // Stops one frame short of the delay to show that neither the result nor the coins come
        // early; the single frame after it completes the count.
        frames(ScratchScreen::kDelayFrames - 1);
        EXPECT_FALSE(s->getIsResultObtained()) << "not before 100 frames";
        EXPECT_EQ(coinsOnDisk(), kStartCoins);
        frame();
        EXPECT_TRUE(s->getIsResultObtained());
        EXPECT_EQ(s->isPaid(), c.paid > 0);
        EXPECT_EQ(coinsOnDisk(), kStartCoins + c.paid);
        const Json::Value doc = savedDefaults();
        // Checked for winning and losing cases alike, in the same frame as the payout, since coins
        // and consumption must reach the file together.
        EXPECT_TRUE(flag(doc["freeDailyScratcherPlayed"]));
        EXPECT_NEAR(savedNumber(doc["dailyBonusResetTime"]), now() + 86400, 5);
        EXPECT_TRUE(untilPanel(s)) << "the panel follows a win and a loss alike";
        // Comparing two booleans for inequality means exactly one of the panels shows; both or
        // neither would fail.
        EXPECT_TRUE(s->getPlayAgainPanel()->IsVisible() != s->getJackpotPanel()->IsVisible());
        // The request travels on its own time, so it is awaited first. The exact comparison after
        // it then fails for a request that did not arrive as well as for a second one.
        pumpUntil([&] { return server.rpcCount("User.resetDailyBonus") > resets; });
        EXPECT_EQ(server.rpcCount("User.resetDailyBonus"), resets + 1);
        screens()->RemoveAllScreens();
        frame();
    }
}

// A "scratchers" sheet without red's row: red is worth 0 (logged once, however
// often the card reads the sheet) and three reds pay nothing.
TEST_F(ScratchCard, AColourMissingFromTheSheetIsWorthNothingLoggedOnce) {
    // Holds the parsed objects for the length of the test, so the sheet handed to the game data
    // stays alive while the card reads it.
    platform::ScopedAutoreleasePool pool;
    // Rows are matched to colours by position, so leaving out the fourth takes away number 3, Red,
    // and keeps the other three at their usual values.
    auto* doc = dynamic_cast<platform::Dictionary*>(dunmere::DNMJSONParser::ParseData(
        R"({"content":{"scratchers":[{"value":1000},{"value":2500},{"value":5000}]}})"));
    ASSERT_NE(doc, nullptr);
    ostrelune::OstreGameData::getInstance()->gameDataReadComplete(doc);
    // Capture has to begin before open, as the message is written while the card loads, and it is
    // ended right after so that later output is not swallowed.
    testing::internal::CaptureStderr();
    ScratchScreen* s = open();
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "has no row for colour 3";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and the last occurrence being the same place proves there is just one. This relies
    // on the check above, since two failed searches would also be equal.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once: " << log;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(static_cast<dunmere::WinObject*>(s->getCells()->objectAtIndex(9 + k))->value, 0);
        EXPECT_EQ(static_cast<dunmere::DNMTTFLabel*>(s->getValueLabels()->objectAtIndex(9 + k))->getText(), "0");
    }
    // Completes red with six valid picks, so the payout is zero because of the missing value and
    // not because the card was lost.
    rub(s, {{Red, 0}, {Red, 1}, {Red, 2}, {Blue, 0}, {Green, 0}, {Black, 0}}, true);
    frames(ScratchScreen::kDelayFrames + 1);
    EXPECT_TRUE(s->getIsResultObtained());
    EXPECT_FALSE(s->isPaid());
    EXPECT_EQ(coinsOnDisk(), kStartCoins);
    EXPECT_TRUE(flag(savedDefaults()["freeDailyScratcherPlayed"])) << "the card is consumed all the same";
}

TEST_F(ScratchCard, FivePicksAndALiftChangeNothing) {
    ScratchScreen* s = open();
    // The three reds are complete here, yet five picks are one short of a result, so no delay
    // starts, nothing is paid and the day's card stays unplayed.
    rub(s, {{Red, 0}, {Red, 1}, {Red, 2}, {Blue, 0}, {Blue, 1}}, true);
    frames(ScratchScreen::kDelayFrames + 10);
    EXPECT_FALSE(s->getIsResultObtained());
    EXPECT_FALSE(s->isDelayRunning());
    EXPECT_EQ(coinsOnDisk(), kStartCoins);
    EXPECT_FALSE(flag(savedDefaults()["freeDailyScratcherPlayed"]));
}

TEST_F(ScratchCard, ClosingBeforeTouchingTheCardDoesNotConsumeIt) {
    // A copy of the file from before the card opened, so the comparison at the end is with what
    // was really saved and not with an assumed value.
    const Json::Value before = savedDefaults();
    ScratchScreen* s = open();
    // The close button's place, in points. The second half of the test touches the same spot after
    // the card has been touched and expects no effect.
    down(451, 291);
    up(451, 291);
    EXPECT_TRUE(s->isScreenExiting());
    frames(3);
    EXPECT_TRUE(card() == nullptr);
    EXPECT_FALSE(globals()->getScatchScreenActive());
    const Json::Value after = savedDefaults();
    EXPECT_EQ(after["dailyBonusResetTime"], before["dailyBonusResetTime"]);
    EXPECT_FALSE(flag(after["freeDailyScratcherPlayed"]));
    EXPECT_EQ(server.rpcCount("User.resetDailyBonus"), 0u);

    // Once the card is touched the close button is gone for good.
    ScratchScreen* touched = open();
    const ScratchCardRules::Point p = seven(touched, Black, 0);
    down(p.x, p.y);
    up(p.x, p.y);
    down(451, 291);
    up(451, 291);
    EXPECT_FALSE(touched->isScreenExiting());
    EXPECT_FALSE(touched->getCloseButton()->IsVisible());
}

TEST_F(ScratchCard, TheScratchSoundStartsAtMostOnceInElevenFrames) {
    ScratchScreen* s = open();
    const ScratchCardRules::Point p = seven(s, Blue, 0);
    down(p.x, p.y);
    // Four moves a frame for 33 frames make 132 moves, each at a slightly different x from the one
    // before. With at most one start in eleven frames, 33 / 11 leaves three.
    for (int f = 0; f < 33; ++f) {
        for (int i = 0; i < 4; ++i) move(p.x + float(i), p.y);
        frame();
    }
    EXPECT_EQ(plays("scratch.mp3"), 3);
}

TEST_F(ScratchCard, ThePanelCountsAsRubbedOnlyPastAQuarter) {
    struct Case { float percent; bool rubbed; };
    // The bound itself does not count: 25 is not rubbed, 25.01 is.
    for (const Case& c : {Case{0, false}, Case{24.99f, false}, Case{25, false}, Case{25.01f, true}, Case{100, true}})
        EXPECT_EQ(ScratchCardRules::panelRubbed(c.percent), c.rubbed) << c.percent;

    struct Session { const char* name; float share; bool popUp; };
    for (const Session& session : {Session{"a strip along the bottom", 0.1f, false}, Session{"the whole panel", 1, true}}) {
        SCOPED_TRACE(session.name);
        ScratchScreen* s = open();
        // Two each of three colours, so nothing is won and the panel comes without a celebration
        // in between.
        rub(s, {{Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}});
        frames(ScratchScreen::kDelayFrames + 1);
        ASSERT_TRUE(untilPanel(s));
        ASSERT_TRUE(dynamic_cast<vqr::TutorialScreen*>(screens()->getTopScreen())) << "the pointer at the panel";
        rubPanel(session.share);
        // Looked at straight after the finger lifts: the delay towards the pop-up starts there if
        // enough was rubbed. The frames that follow then show that a strip too small does not
        // bring the pop-up later either.
        EXPECT_EQ(s->isDelayRunning(), session.popUp);
        frames(ScratchScreen::kDelayFrames + 1);
        EXPECT_EQ(result() != nullptr, session.popUp);
        screens()->RemoveAllScreens();
        frame();
    }
}

// ---- The panel and the result pop-up

// Seeds the source so that the jackpot draw after the deal is the one asked for.
std::uint64_t seedForJackpot(bool jackpot) {
    // The deal is repeated before the draw because both take numbers from the same source; a draw
    // without it would see different ones. The search leaves the source advanced, so the returned
    // seed has to be set again before a card is dealt, which open does.
    for (std::uint64_t seed = 1;; ++seed) {
        vqr::RandomSource::shared().seed(seed);
        ScratchCardRules rules;
        rules.deal(vqr::RandomSource::shared());
        if (ScratchCardRules::drawJackpot(vqr::RandomSource::shared()) == jackpot) return seed;
    }
}

TEST_F(ScratchCard, ThePanelsOutcomeAndWhatTheResultPays) {
    using S = std::vector<std::pair<int, int>>;
    const S lost = {{Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}};
    // paid is the change in the saved balance over the whole session, while amount is what the
    // pop-up holds to show. They can differ: the jackpot pays 1000000 and the pop-up's amount is
    // 0.
    struct Case {
        const char* name;
        bool sweepstakes, prizeFlag, jackpotDraw;
        S sevens;
        bool jackpotShown;
        int paid;  // by the card, the panel and the pop-up
        const char* shown;
        bool buy;
        int amount;
    };
    // In the sweepstakes rows the prize flag picks the panel and the draw is set to the opposite,
    // so a card that followed the draw would fail both. The first row ends on 5000 + 2000 = 7000
    // coins, the second on 1005000.
    const Case cases[] = {
        {"the draw misses: play again", false, false, false, lost, false, kFreeBonus, "freeBonus", true, kFreeBonus},
        {"the draw hits 13: the jackpot", false, false, true, lost, true, 1000000, "grandPrize", false, 0},
        {"sweepstakes, prize flag on", true, true, false, lost, true, 0, "grandPrize", false, 0},
        {"sweepstakes, prize flag off", true, false, true, lost, false, 0, "winText", true, 1000000},
        // A won card's pop-up shows what the card paid, not the jackpot.
        {"three black: the card paid 1,000", false, false, false,
         {{Black, 0}, {Black, 1}, {Black, 2}, {Blue, 0}, {Green, 0}, {Red, 0}}, false, kValues[Black], "winText", true,
         kValues[Black]},
        {"black and red: the card paid both", false, false, false,
         {{Black, 0}, {Red, 0}, {Black, 1}, {Red, 1}, {Black, 2}, {Red, 2}}, false, kValues[Black] + kValues[Red],
         "winText", true, kValues[Black] + kValues[Red]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->setCoins(kStartCoins);
        // Both flags are set before the card opens, and the card clears them at the end of a
        // sweepstakes session, so every case has to set them anew.
        globals()->setCataboomScratcherScreen(c.sweepstakes);
        globals()->setCataboomPrizeWin(c.prizeFlag);
        clearJavaCalls();
        ScratchScreen* s = open(seedForJackpot(c.jackpotDraw));
        rub(s, c.sevens);
        frames(ScratchScreen::kDelayFrames + 1);
        ASSERT_TRUE(untilPanel(s));
        EXPECT_EQ(s->getJackpotPanel()->IsVisible(), c.jackpotShown);
        EXPECT_EQ(s->getPlayAgainPanel()->IsVisible(), !c.jackpotShown);
        rubPanel(1);
        frames(ScratchScreen::kDelayFrames + 1);
        BuyAGamePopUpScreen* r = result();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(coinsOnDisk(), kStartCoins + c.paid);
        // The first visible text wins, and an empty name means none is showing, which matches no
        // case and so fails.
        const std::string shown = r->getGrandPrizeText()->IsVisible() ? "grandPrize"
                                  : r->getWinText()->IsVisible()      ? "winText"
                                  : r->getFreeBonus()->IsVisible()    ? "freeBonus"
                                                                      : "";
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(r->getBuyButton()->IsVisible(), c.buy);
        // Being visible is not enough: the hidden button of the pair must also be disabled, or a
        // touch in its place could still act.
        EXPECT_EQ(r->getBuyButton()->getIsEnabled(), c.buy);
        EXPECT_EQ(r->getOkButton()->getIsEnabled(), !c.buy);
        EXPECT_EQ(r->getAmount(), c.amount);
        if (c.sweepstakes && c.prizeFlag) {
            EXPECT_EQ(r->getMessageLabel()->getText().rfind("Congratulations! You are the potential Grand prize", 0), 0u);
        }
        if (!c.sweepstakes && c.jackpotShown) {
            EXPECT_EQ(r->getJackpotLabel()->getText(), "1,000,000");
        }
        if (c.sweepstakes) {
            EXPECT_FALSE(globals()->getCataboomScratcherScreen()) << "the sweepstakes card is over";
            EXPECT_FALSE(globals()->getCataboomPrizeWin());
        }
        // OK or Not Now: the pop-up and the card go together.
        (c.buy ? r->OnTouchNotNowButton(nullptr) : r->OnTouchOkButton(nullptr));
        frames(3);
        EXPECT_EQ(card(), nullptr);
        EXPECT_EQ(result(), nullptr);
        // Read again after the pop-up has closed, because leaving it must not pay a second time.
        EXPECT_EQ(coinsOnDisk(), kStartCoins + c.paid) << "paid once";
        screens()->RemoveAllScreens();
    }
}

// Every frame of a won card, its panel and its result: the file never holds
// more coins than the start without the day's card consumed with them.
TEST_F(ScratchCard, TheFileNeverHoldsAPayoutWithoutItsConsumption) {
    // A seed whose draw misses keeps the million out of this session, so the coins above the start
    // can be expected to be the three reds' 10000 alone.
    ScratchScreen* s = open(seedForJackpot(false));
    int checked = 0;
    // Reads the file and not the memory, so each call sees what a restart at that moment would
    // find. A failed assertion leaves just this lambda, and the frames after it go on being
    // checked.
    const auto check = [&] {
        const Json::Value doc = savedDefaults();
        if (savedNumber(doc["totalCoins"]) > kStartCoins) {
            ++checked;
            ASSERT_TRUE(flag(doc["freeDailyScratcherPlayed"]));
            // The due time is a day after the result, while now() moves on as the frames run;
            // 86000 instead of 86400 leaves 400 seconds for that.
            ASSERT_GT(savedNumber(doc["dailyBonusResetTime"]), now() + 86000);
            ASSERT_FALSE(flag(doc["ScratchScreenPurchasedActive"]));
        }
    };
    const ScratchCardRules::Point first = seven(s, Red, 0);
    down(first.x, first.y);
    for (const auto& [colour, k] : std::vector<std::pair<int, int>>{{Red, 0}, {Red, 1}, {Red, 2}, {Blue, 0}, {Blue, 1}, {Green, 2}}) {
        const ScratchCardRules::Point p = seven(s, colour, k);
        move(p.x, p.y);
        frame();
        check();
    }
    up(first.x, first.y);
    // Written out instead of calling untilPanel, because the file has to be looked at after every
    // frame and the celebration should run its full length.
    for (int i = 0; i < 3000 && !s->getIsJackPotDisplayed(); ++i) {
        frame();
        check();
    }
    rubPanel(1);
    for (int i = 0; i < ScratchScreen::kDelayFrames + 5; ++i) {
        frame();
        check();
    }
    // Guards against a test that passes by checking nothing: the assertions run only in frames
    // where the file already holds more than the start.
    EXPECT_GT(checked, 100);
    EXPECT_EQ(coinsOnDisk(), kStartCoins + kValues[Red]) << "a won card has no consolation bonus";
}

// ---- Buying another card

TEST_F(ScratchCard, BuyOpensOneFreshCardOnSuccessAndFailureOrCancelChangeNothing) {
    // The user data manager receives the store's answers here; it stands outside the screens, so a
    // purchase can be answered whichever screen is showing.
    dunmere::DNMIAPAdapter::getInstance()->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    struct Case { const char* name; const char* outcome; bool opens; };
    const Case cases[] = {
        {"success", "success", true},
        {"failure", "fail:Item unavailable", false},
        {"cancel", "cancel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->setCoins(kStartCoins);
        BuyAGamePopUpScreen* r = playToResult({{Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}});
        ASSERT_NE(r, nullptr);
        ScratchScreen* finished = card();
        ASSERT_EQ(finished->getPickedCells()->count(), 6u);
        // Taken after the result has paid, so it already includes the consolation bonus or the
        // jackpot of the default seed. The purchase must leave exactly this balance.
        const int coins = coinsOnDisk();
        // Forgets the calls of earlier cases, so the list read below holds purchases made after
        // this point.
        clearJavaCalls();
        setJavaAnswer("DNMInAppBilling.MakePurchase", c.outcome);
        r->OnTouchBuyButton(nullptr);
        EXPECT_FALSE(r->isScreenExiting()) << "the pop-up stays while the store answers";
        // Each round lets the waiting work run, has the store answer and then draws. The count of
        // cards is checked after every frame, because a second card showing for a single frame
        // would be missed at the end.
        for (int i = 0; i < 12; ++i) {
            pumpOnce();
            drainStore();
            frame();
            ASSERT_LE(screensOf<ScratchScreen>().size(), 1u) << "never two cards";
        }
        // (The products' answer may buy an unconsumed purchase again: the store's own rule.)
        const auto made = javaCalls("DNMInAppBilling.MakePurchase");
        ASSERT_GE(made.size(), 1u);
        for (const auto& call : made) EXPECT_EQ(call.args.at(0), "com.ostrelune.scratcherspack_1");

        // From here on this name hides the now() function, which is why the time is read as
        // ::now() further down.
        ScratchScreen* now = card();
        if (c.opens) {
            ASSERT_NE(now, nullptr);
            // A fresh card (the finished one may have left its address to it).
            EXPECT_EQ(now->getPickedCells()->count(), 0u);
            EXPECT_FALSE(now->getIsResultObtained());
            EXPECT_EQ(screensOf<ScratchScreen>().size(), 1u);
            EXPECT_EQ(result(), nullptr);
            EXPECT_TRUE(globals()->getScatchScreenActive());
        } else {
            // After a failure or a cancel, the same two screens must still be there, the finished
            // card beneath its pop-up, so the pointers are compared and not just their presence.
            EXPECT_EQ(now, finished);
            EXPECT_EQ(result(), r);
            EXPECT_FALSE(globals()->getIsNeedToShowBuyScreenForDailyBonus());
            // Read from the file through a new object: the due time is still ahead, so a purchase
            // that failed did not hand out another card.
            EXPECT_GT(dunmere::DNMUserDefaults(documentsDir()).getDouble("dailyBonusResetTime"), ::now());
        }
        EXPECT_EQ(coinsOnDisk(), coins) << "a card pack carries no coins";
        screens()->RemoveAllScreens();
        frame();
    }
}

// A card bought and not yet played is still owed by the file at the next
// start, and the card then played consumes it once.
TEST_F(ScratchCard, ABoughtCardOwedAcrossARestartIsConsumedOnce) {
    dunmere::DNMIAPAdapter::getInstance()->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    // Puts the next free card well ahead, so a due time in the past further down can only come
    // from the purchase.
    defaults()->setDouble(now() + 50000, "dailyBonusResetTime");
    defaults()->synchronize();
    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    dunmere::DNMIAPAdapter::BuyProduct("scratcherspack_1");
    for (int i = 0; i < 6; ++i) {
        pumpOnce();
        drainStore();
    }
    ASSERT_TRUE(globals()->getIsNeedToShowBuyScreenForDailyBonus());
    {
        // A second object on the same folder sees what was written to disk, as a new start would,
        // while the running game's own copy stays untouched. The block ends its life before play
        // goes on.
        dunmere::DNMUserDefaults restarted(documentsDir());
        EXPECT_LE(restarted.getDouble("dailyBonusResetTime"), now()) << "due after a restart";
        EXPECT_TRUE(restarted.getBool("ScratchScreenPurchasedActive"));
    }
    screens()->RemoveAllScreens();
    ScratchScreen* s = open();
    rub(s, {{Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}});
    frames(ScratchScreen::kDelayFrames + 1);
    ASSERT_TRUE(s->getIsResultObtained());
    frames(5);
    dunmere::DNMUserDefaults after(documentsDir());
    EXPECT_FALSE(after.getBool("ScratchScreenPurchasedActive"));
    // More than 80000 seconds ahead rules out the 50000 set at the start, so the time was written
    // anew when the bought card was played.
    EXPECT_GT(after.getDouble("dailyBonusResetTime"), now() + 80000);
    EXPECT_FALSE(globals()->getIsNeedToShowBuyScreenForDailyBonus());
    pumpUntil([&] { return server.rpcCount("User.resetDailyBonus") >= 1; });
    // Gives a second, unwanted request time to arrive before the exact count; without it the check
    // could pass too early.
    frames(5);
    EXPECT_EQ(server.rpcCount("User.resetDailyBonus"), 1u) << "consumed once";
}

// ---- The server's reset

TEST_F(ScratchCard, TheCardOutlivesItsStackWhileTheResetIsOut) {
    // Shared by the server's handler, which waits on it, and the test, which sets it, so it has to
    // be atomic. It keeps the reply back until the screens are gone.
    std::atomic<bool> answer{false};
    server.onRpc("User.resetDailyBonus", [&](const HttpRequest&) {
        while (!answer.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{}})");
    });
    ScratchScreen* s = open();
    rub(s, {{Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}});
    frames(ScratchScreen::kDelayFrames + 1);
    ASSERT_TRUE(s->getIsResultObtained());
    // Makes sure the request has reached the server before the stack is emptied; otherwise the
    // test could pass without a reset being under way.
    ASSERT_TRUE(server.waitForRequests(1));
    screens()->RemoveAllScreens();
    frames(2);
    answer = true;
    // This request is sent in answer to the reset's reply, after the card has left the stack, so
    // it shows that the card was still alive to receive it.
    ASSERT_TRUE(pumpUntil([&] { return server.rpcCount("User.getDailyBonus") == 1; }))
        << "the reply reached the card, which asks for the server's due time";
}

TEST_F(ScratchCard, AFailedResetSetsTheNextCardADayOn) {
    std::atomic<bool> answer{false};
    server.onRpc("User.resetDailyBonus", [&](const HttpRequest&) {
        while (!answer.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return HttpReply::json(R"({"id":1,"jsonrpc":"2.0","error":{"code":-32000,"message":"no"}})");
    });
    ScratchScreen* s = open();
    rub(s, {{Black, 0}, {Black, 1}, {Blue, 0}, {Blue, 1}, {Green, 0}, {Green, 1}});
    frames(ScratchScreen::kDelayFrames + 1);
    ASSERT_TRUE(server.waitForRequests(1));
    // Playing the card has already moved this time a day on. Setting it back to zero while the
    // reply is held means that a value above zero afterwards comes from handling the failure.
    defaults()->setDouble(0, "dailyBonusResetTime");
    answer = true;
    ASSERT_TRUE(pumpUntil([&] { return defaults()->getDouble("dailyBonusResetTime") > 0; }));
    EXPECT_NEAR(dunmere::DNMUserDefaults(documentsDir()).getDouble("dailyBonusResetTime"), now() + 86400, 5);
    // The server's due time is asked for after a successful reset only; a failed one uses the
    // local clock and sends nothing more.
    EXPECT_EQ(server.rpcCount("User.getDailyBonus"), 0u);
}

// ---- What the player sees

struct Rgb {
    int r, g, b;
    // Allows 3 steps a channel for blending and rounding in the drawn picture, so 0xb4 matches
    // 0xb1 to 0xb7. EXPECT_EQ uses this operator, and the one below prints the colours when it
    // fails.
    bool operator==(const Rgb& o) const { return std::abs(r - o.r) <= 3 && std::abs(g - o.g) <= 3 && std::abs(b - o.b) <= 3; }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// The card in pixels: the coating, rubbed cells showing their sevens, the
// coating kept across a lost context, the banner of a win.
TEST_F(ScratchCard, RubbedCellsShowTheirSevensAndSurviveALostContext) {
    const Rgb coating{0xb4, 0xb4, 0xbc};
    ScratchScreen* s = open();
    // Draws a frame before reading, since a touch shows on the surface once the card is drawn
    // again. Offsets are in points from the seven's centre, and -28, 18 is a spot where the
    // seven's own colour shows.
    const auto pixel = [&](ScratchCardRules::Point p, float dx, float dy) {
        frame();
        const vqtest::Rgba c = gl->pixel(int((p.x + dx) * 2), int((p.y + dy) * 2));
        return Rgb{c.r, c.g, c.b};
    };
    const ScratchCardRules::Point red = seven(s, Red, 0);
    // A touch at the centre alone must leave the coating at the sampled spot whole, so the colours
    // found below come from the rubbing there.
    down(red.x, red.y);
    up(red.x, red.y);
    EXPECT_EQ(pixel(red, -28, 18), coating);
    const Rgb sevens[] = {{0x14, 0x14, 0x14}, {0x18, 0x48, 0xe0}, {0x18, 0xa0, 0x40}, {0xd8, 0x18, 0x18}};
    for (int colour = 0; colour < 4; ++colour) {
        const ScratchCardRules::Point p = seven(s, colour, 0);
        down(p.x - 28, p.y + 18);
        move(p.x - 28, p.y + 18);
        up(p.x - 28, p.y + 18);
        EXPECT_EQ(pixel(p, -28, 18), sevens[colour]) << colour;
    }
    EXPECT_EQ(pixel(seven(s, Red, 1), -28, 18), coating) << "an unrubbed cell stays coated";
    // A new context has no textures or shaders. The surface size comes first, then the textures,
    // then the shared shaders, and last the screens, which draw with what was rebuilt before them
    // and must bring back the rubbed places themselves.
    gl->recreate();
    useSurface(960, 640);
    platform::TextureCache::shared().reloadAllTextures();
    dunmere::DNMTextureCache::ResetShader();
    screens()->HandleShaderReset();
    for (int colour = 0; colour < 4; ++colour)
        EXPECT_EQ(pixel(seven(s, colour, 0), -28, 18), sevens[colour]) << "after the lost context " << colour;
    EXPECT_EQ(pixel(seven(s, Red, 1), -28, 18), coating);
}

} // namespace

namespace {

// Each rubbed seven's value reads against its seven: enough of the value
// label's box differs clearly in brightness from the seven's own colour,
// the black seven's too.
TEST_F(ScratchCard, EachSevensValueReadsAgainstItsColour) {
    const int sevens[][3] = {{0x14, 0x14, 0x14}, {0x18, 0x48, 0xe0}, {0x18, 0xa0, 0x40}, {0xd8, 0x18, 0x18}};
    // Weighted brightness from 0 to 255 in whole numbers. The black seven comes to 20, the blue to
    // 74, the green to 108 and the red to 81, so ink on the black one has to be brighter than 60
    // to count.
    const auto brightness = [](int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; };
    ScratchScreen* s = open();
    for (int colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(colour);
        const ScratchCardRules::Point p = seven(s, colour, 0);
        // Rub the value's box, 45 x 15 points centred at (x + 9, y - 12), clear.
        for (float y = p.y - 20; y <= p.y - 4; y += 4) {
            // Each row is a stroke of its own, with moves 3 points apart from just left of the
            // label to just past its right end. Five rows, 4 points apart, cover its height.
            down(p.x - 14, y);
            for (float x = p.x - 14; x <= p.x + 32; x += 3) move(x, y);
            up(p.x + 32, y);
        }
        frame();
        const std::vector<vqtest::Rgba> pixels = gl->pixels();
        // From this line on the name hides the seven() helper, so the position has to be taken
        // before it.
        const int seven = brightness(sevens[colour][0], sevens[colour][1], sevens[colour][2]);
        int ink = 0;
        // Scans the label's box in surface pixels, about half a point inside its edges: 14 by 44
        // points are 28 rows of 88 pixels, 2464 in all. Rows are 960 pixels long, the width of the
        // surface.
        for (int y = int((p.y - 19) * 2); y < int((p.y - 5) * 2); ++y)
            for (int x = int((p.x - 13) * 2); x < int((p.x + 31) * 2); ++x) {
                const vqtest::Rgba& c = pixels[std::size_t(y) * 960 + std::size_t(x)];
                // Adds one for a pixel more than 40 steps lighter or darker than the seven, so
                // light and dark ink count alike and slight blending at the edges does not.
                ink += std::abs(brightness(c.r, c.g, c.b) - seven) > 40;
            }
        EXPECT_GT(ink, 40) << "the value's ink against the seven";
    }
}

} // namespace

// The main menu on the real application (JVM, GL surface, package): touches
// from its 60th draw, the first-time question once per process, the balance
// label, the free-coins badge, each game's launch to the table of its variant, the
// daily prize check, the reward pop-up after a cross promotion, and the rules
// picture over the menu, closed by its button and by back.
#include "DesignPixels.h"
#include "MenuFixture.h"

using namespace vqtest;
using vqr::MenuScreen;

namespace {

// --- Touches reach the buttons from the 60th draw on

struct GateCase {
    const char* name;
    int drawsBeforeDown;  // draws of the menu before the finger goes down
    int drawsBeforeUp;    // further draws before it comes up
    // Whether the down and up together open the settings.
    bool fires;
};

class MenuTouchGate : public Menu, public ::testing::WithParamInterface<GateCase> {};

// The gate applies to the finger going down. In the case 59 and 5 the finger lifts at the 64th
// draw with touches enabled, yet nothing opens, because the down had already been dropped.
TEST_P(MenuTouchGate, TheSettingsButtonFiresOnlyForADownAfterThe60thDraw) {
    const GateCase& c = GetParam();
    openMenu();
    frames(c.drawsBeforeDown);
    EXPECT_EQ(menu->isTouchEnabled(), c.drawsBeforeDown >= 60);
    down(kSettingsX, kSettingsY);
    frames(c.drawsBeforeUp);
    up(kSettingsX, kSettingsY);
    // Counted with no frame after the lift: the button adds the settings screen within the touch
    // call itself.
    EXPECT_EQ(screensOf<vqr::SettingsScreen>(), c.fires ? 1 : 0);
}

// The draws 59 and 60 sit on either side of the limit, and 200 shows that the gate stays open.
INSTANTIATE_TEST_SUITE_P(Menu, MenuTouchGate,
                         ::testing::Values(GateCase{"before_any_draw", 0, 0, false},
                                           GateCase{"at_the_59th_draw", 59, 0, false},
                                           GateCase{"down_at_59_up_after_60", 59, 5, false},
                                           GateCase{"at_the_60th_draw", 60, 0, true},
                                           GateCase{"long_after", 200, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The first-time question

struct QuestionCase {
    const char* name;
    bool completed;     // "isTutorialCompleted"
    bool secondVisit;   // back from the table's tutorial
    bool askedBefore;   // a menu of this process already started one
    // How many screens of each kind are expected on the stack after the first draw.
    int questions, tutorials;
};

class MenuFirstRun : public Menu, public ::testing::WithParamInterface<QuestionCase> {};

// A completed tutorial rules out both screens, even on a second visit. Otherwise a second visit
// starts the tutorial, and a first visit asks the question unless this process has asked before.
TEST_P(MenuFirstRun, TheFirstDrawAsksOrStartsTheTutorialOrNeither) {
    const QuestionCase& c = GetParam();
    defaults()->setBool(c.completed, "isTutorialCompleted");
    // Cleared first, so a true value after the draw can come only from the question being asked.
    defaults()->setBool(false, "isTutorialStarted");
    globals()->setMenuSrceenTutorialSecondTimeVisit(c.secondVisit);
    // This flag is static and outlives the menu, so it has to be set for each case before the menu
    // draws.
    MenuScreen::setTutorialScreenAdded(c.askedBefore);
    openMenu();
    EXPECT_EQ(screensOf<vqr::AreYouNewToVideoPokerPopUpScreen>(), 0) << "nothing before the first draw";
    drawFrame();
    EXPECT_EQ(screensOf<vqr::AreYouNewToVideoPokerPopUpScreen>(), c.questions);
    EXPECT_EQ(screensOf<vqr::TutorialScreen>(), c.tutorials);
    EXPECT_EQ(defaults()->getBool("isTutorialStarted"), c.questions == 1) << "set as the question is asked";
    // The first draw's decision must hold: 30 more draws may add neither a second question nor a
    // second tutorial.
    frames(30);
    EXPECT_EQ(screensOf<vqr::AreYouNewToVideoPokerPopUpScreen>(), c.questions) << "later draws ask nothing more";
    EXPECT_EQ(screensOf<vqr::TutorialScreen>(), c.tutorials);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuFirstRun,
                         ::testing::Values(QuestionCase{"new_player_is_asked", false, false, false, 1, 0},
                                           QuestionCase{"done_never_asked", true, false, false, 0, 0},
                                           QuestionCase{"done_on_the_second_visit", true, true, false, 0, 0},
                                           QuestionCase{"asked_already_in_this_process", false, false, true, 0, 0},
                                           QuestionCase{"second_visit_points_at_free_coins", false, true, true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs three menus in one process with the tutorial left undone. The first asks; the other two
// must not, although the stored defaults still describe a new player.
TEST_F(Menu, TheQuestionIsAskedOncePerProcessWhateverTheAnswer) {
    defaults()->setBool(false, "isTutorialCompleted");
    openMenu();
    drawFrame();
    auto* question = screenOf<vqr::AreYouNewToVideoPokerPopUpScreen>();
    // Fatal, because the question is used on the next line.
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->HandleBackButton()) << "back closes it without an answer";
    frames(5);
    EXPECT_EQ(screensOf<vqr::AreYouNewToVideoPokerPopUpScreen>(), 0);
    // Shows that closing by back does not count as completing the tutorial, so the silence of the
    // later menus comes from the flag of the process.
    EXPECT_FALSE(defaults()->getBool("isTutorialCompleted"));
    // Later menus of the process, the tutorial still not done: no question.
    for (int i = 0; i < 2; ++i) {
        // Replaces the whole stack with a new menu, while the static flag keeps its value.
        openMenu();
        frames(5);
        EXPECT_EQ(screensOf<vqr::AreYouNewToVideoPokerPopUpScreen>(), 0) << "menu " << i + 2;
    }
}

// --- The tutorial's arrow points at the button its text names

struct ArrowCase {
    const char* name;
    bool secondVisit;
    Box button;          // the named button, design points, y up
    std::uint32_t fill;  // its colour, drawn above the dimmer
    Box text;            // the step's text panel
};

class MenuTutorialArrow : public Menu, public ::testing::WithParamInterface<ArrowCase> {};

// Judges the tutorial step by the pixels drawn, not by the positions its objects report, so a
// wrong anchor, a flipped axis or a wrong draw order shows up.
TEST_P(MenuTutorialArrow, LiesOnTheButtonItsTextNamesAndTheTextOnTheScreen) {
    const ArrowCase& c = GetParam();
    defaults()->setBool(false, "isTutorialCompleted");
    globals()->setMenuSrceenTutorialSecondTimeVisit(c.secondVisit);
    MenuScreen::setTutorialScreenAdded(true);  // no first-time question over it
    openMenu();
    // The menu draws once by itself before the tutorial is laid over it.
    drawFrame();
    // Starts the tutorial directly; the flag set above keeps the first draw from adding a question
    // over it.
    menu->AddMenuScreenTutorial(nullptr);
    // Accepts the two orange shades of the arrow. Red must be above 0xf0, which keeps out the
    // free-coins button: its fill 0xe07020 has red 0xe0 and fails the first test in both shades.
    auto arrow = [](const Rgba& p) {
        return (p.r > 0xf0 && std::abs(p.g - 0x80) <= 12 && p.b < 0x30) ||
               (p.r > 0xf0 && std::abs(p.g - 0xb0) <= 12 && std::abs(p.b - 0x50) <= 12);
    };
    // Takes one sample per design point, with the right and top edges left out. The surface has
    // two pixels to a point, hence the factor 2, so a box of 140 by 56 points gives 7840 samples.
    auto count = [](Box b, auto is) {
        int n = 0;
        for (float y = b.y0; y < b.y1; y += 1)
            for (float x = b.x0; x < b.x1; x += 1) n += is(gl->pixel(int(x * 2), int(y * 2)));
        return n;
    };
    // Both frames of the arrow's turn.
    for (int f = 0; f < 12; ++f) {
        // Twelve rounds of 4 frames cover 48 frames, so the checks meet the arrow in more than one
        // position of its animation.
        frames(4);
        // Counted over the whole 480 by 320 screen, to be compared with the strip above the
        // button.
        const int all = count({0, 0, 480, 320}, arrow);
        // Its head within 4 points of the button's top edge, over the button's width.
        const int above = count({c.button.x0, c.button.y1, c.button.x1, c.button.y1 + 34}, arrow);
        EXPECT_GT(all, 200) << "the arrow shows";
        // Equality rules out arrow pixels anywhere else: one that reached into the button, stood
        // beside it or was higher than 34 points above it would make the total larger.
        EXPECT_EQ(above, all) << "all of the arrow just above the button";
        // The strip alone would allow an arrow that floats high; this asks for part of it within
        // 10 points of the edge.
        EXPECT_GT(count({c.button.x0, c.button.y1, c.button.x1, c.button.y1 + 10}, arrow), 20)
            << "its head at the edge";
    }
    const int area = int((c.button.x1 - c.button.x0) * (c.button.y1 - c.button.y0));
    // More than half of the button must show its undimmed colour. The rest is left for its caption
    // and decoration. For Jacks or Better that is over 3920 of 7840 samples.
    EXPECT_GT(count(c.button,
                    [&](const Rgba& p) {
                        return std::abs(p.r - int(c.fill >> 16)) <= 8 &&
                               std::abs(p.g - int((c.fill >> 8) & 0xff)) <= 8 &&
                               std::abs(p.b - int(c.fill & 0xff)) <= 8;
                    }),
              area / 2)
        << "the button, bright, at its place";
    // The light background of the text. A panel partly off the screen or in another place would
    // not fill half of the expected box.
    const int panel = count(c.text, [](const Rgba& p) { return p.r > 0xf0 && p.g > 0xe8 && p.b > 0xd8; });
    // Near-black samples stand for letters. Thin strokes cover little, so the limit is low: the
    // first box has 216 x 22 = 4752 points and needs more than 158 of them dark.
    const int ink = count(c.text, [](const Rgba& p) { return p.r < 0x40 && p.g < 0x40 && p.b < 0x40; });
    const int textArea = int((c.text.x1 - c.text.x0) * (c.text.y1 - c.text.y0));
    EXPECT_GT(panel, textArea / 2) << "the text's panel inside the screen";
    EXPECT_GT(ink, textArea / 30) << "its words";
}

// Boxes are given as left, bottom, right, top. The first button box is centred on (160, 158), the
// same point the launch tests tap for Jacks or Better.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuTutorialArrow,
    ::testing::Values(
        ArrowCase{"first_visit_jacks_or_better", false, {90, 130, 230, 186}, 0x2060c0, {186, 192, 402, 214}},
        ArrowCase{"second_visit_free_coins", true, {262, 66, 338, 106}, 0xe07020, {202, 142, 398, 164}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The balance label follows the coins at every draw

struct BalanceCase {
    const char* name;
    int coins;
    const char* text;
};

class MenuBalance : public Menu, public ::testing::WithParamInterface<BalanceCase> {};

// Changes the coins behind the menu's back, with no notification, to show that the label is
// brought up to date by drawing alone.
TEST_P(MenuBalance, ShowsTheFormattedBalanceFromTheNextDraw) {
    const BalanceCase& c = GetParam();
    // A known balance before the menu exists, so the text checked below cannot be left from
    // another test.
    user()->setCoins(50000);
    openMenu();
    frames(60);
    ASSERT_EQ(menu->getBalanceLabel()->getText(), "BALANCE:50,000");
    user()->setCoins(c.coins);
    drawFrame();
    // One draw is enough for the text to change.
    EXPECT_EQ(menu->getBalanceLabel()->getText(), c.text);
    drawFrame();
    // The text alone could be right while nothing is visible, so light pixels are looked for in a
    // box centred on the label.
    EXPECT_GT(inkIn(62, 60, 298, 90), 0) << "white ink where the label is centred, (180, 75)";
}

// Up to 99,999 the amount is written in full; from 100,000 it gets one decimal and a letter. The
// decimal is cut and not rounded: 1,999,999 gives 1.9M, not 2.0M. The last case is the largest
// 32-bit int.
INSTANTIATE_TEST_SUITE_P(Menu, MenuBalance,
                         ::testing::Values(BalanceCase{"none", 0, "BALANCE:0"},
                                           BalanceCase{"separators", 99999, "BALANCE:99,999"},
                                           BalanceCase{"thousands", 100000, "BALANCE:100.0K"},
                                           BalanceCase{"millions_truncated", 1999999, "BALANCE:1.9M"},
                                           BalanceCase{"the_most_coins", 2147483647, "BALANCE:2.1B"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Each game's button loads the table of its variant

struct LaunchCase {
    const char* name;
    float x, y;  // the button
    const char* category;
    vqr::GameType type;
    unsigned rows;  // the paying hands of its pay table
};

class MenuLaunch : public Menu, public ::testing::WithParamInterface<LaunchCase> {};

// Sets the game, the ante and the XP to values the launch must overwrite, then taps the button and
// compares the new selection with the first category in the list.
TEST_P(MenuLaunch, TheButtonSelectsTheFirstCategoryAndOpensItsTable) {
    const LaunchCase& c = GetParam();
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    platform::Array* categories = std::string(c.category) == "jokerswild" ? data->getJokersWildCategories()
                                                                         : data->getJacksOrBetterCategories();
    // Stops here when the list is null or empty, since its first entry is taken next.
    ASSERT_TRUE(categories && categories->count() > 0);
    auto* first = static_cast<ostrelune::GameCategoryVO*>(categories->objectAtIndex(0));
    first->retain();  // the list goes with the frame's pool
    // If the launch failed to select a category, the id check would find the wrong game instead of
    // passing on a leftover.
    selectGame(std::string(c.category) == "jokerswild" ? "jacksorbetter" : "jokerswild");  // the other game before
    vqr::GameVariables::getInstance()->setSelectedAnte(3);
    // An impossible value, so the later comparison proves that the launch copied the category's
    // XP.
    globals()->setXpAwardedPerWin(-1);

    openMenu();
    // The 60 draws are needed for the menu to take the tap.
    frames(60);
    tap(c.x, c.y);
    // The table comes in through the loading screen over several frames. The helper gives up after
    // 600 and returns null, which the assertion turns into a clear failure.
    vqr::GamePlayScreen* opened = untilScreen<vqr::GamePlayScreen>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(screensOf<MenuScreen>(), 0) << "the table replaced the menu";
    // Compared by id, so the test does not depend on the two being the same object.
    EXPECT_EQ(vqr::GameVariables::getInstance()->getSelectedTournament()->getId(), first->getId());
    EXPECT_EQ(first->getId(), c.category);
    EXPECT_EQ(vqr::GameVariables::getInstance()->getSelectedAnte(), 0);
    EXPECT_EQ(globals()->getXpAwardedPerWin(), first->getXpAwardedPerRound());
    EXPECT_EQ(opened->getGameType(), c.type);
    EXPECT_EQ(opened->getPayTable()->getPayTableCells()->count(), c.rows);
    // Gives back the reference taken above; first must not be used after this.
    first->release();
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuLaunch,
                         ::testing::Values(LaunchCase{"jacks_or_better", kJacksX, kJacksY, "jacksorbetter",
                                                      vqr::JacksOrBetter, 9},
                                           LaunchCase{"jokers_wild", kJokersX, kJokersY, "jokerswild",
                                                      vqr::JokersWild, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The cross promotion's reward

TEST_F(Menu, ARewardedPromotionReloadsTheMenuUnderExactlyOneRewardPopUp) {
    ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
    // Feeds the server's answer in directly, with no network. Status 1 and one entry worth 7500
    // coins are enough to make the promotion pending.
    data->gamePromoReadComplete(dunmere::DNMJSONParser::ParseData(
        R"({"status":1,"data":[{"id":"p7","package":"com.example.other","url":"/promo/other","coins":7500}]})"));
    // The fixture set this to false, so a true value comes from the answer just read.
    ASSERT_TRUE(globals()->getNeedToShowCrossPromo());
    user()->setCoins(1000);
    openMenu();
    // The request goes out as the menu is added to the stack, before any draw.
    ASSERT_EQ(javaCalls("MiscManager.ShowCrossPromo").size(), 1u) << "the view of the promoted game";
    frames(3);

    // The Java side reports the player took the offer.
    JNIEnv* e = env();
    jclass misc = e->FindClass("com/dunmeregames/velqora/MiscManager");
    ASSERT_NE(misc, nullptr);
    // The real native entry point is called through JNI, so its registration and signature are
    // tested along with the handling.
    e->CallStaticVoidMethod(misc, e->GetStaticMethodID(misc, "nativeCrossPromoCallBack", "()V"));
    // A pending Java exception would make the JNI calls that follow invalid, so it is checked
    // first.
    ASSERT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(misc);

    // Kept to tell the reloaded menu from the first one. It is compared by address and must not be
    // used once the new menu is there.
    MenuScreen* old = menu;
    MenuScreen* fresh = untilScreen<MenuScreen>(old);
    ASSERT_NE(fresh, nullptr);
    frames(30);
    EXPECT_EQ(screensOf<MenuScreen>(), 1) << "the old menu is gone";
    EXPECT_EQ(screensOf<vqr::BuyBonusSuccessPopUpScreen>(), 1) << "one reward pop-up above the new menu";
    // 1000 coins before and 7500 from the promotion make 8500; a reward handled twice would give
    // 16000.
    EXPECT_EQ(user()->getTotalCoins(), 1000 + 7500);
    EXPECT_TRUE(defaults()->getBool("promoDisplayed"));

    // A later menu announces the reward again, but nothing listens.
    dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new MenuScreen());
    // Passing the previous menu makes the helper wait for the new one instead of returning the
    // menu still on the stack.
    MenuScreen* later = untilScreen<MenuScreen>(fresh);
    ASSERT_NE(later, nullptr);
    frames(30);
    // The earlier pop-up went with the screens that were replaced, and the new menu must not bring
    // another.
    EXPECT_EQ(screensOf<vqr::BuyBonusSuccessPopUpScreen>(), 0);
    EXPECT_EQ(user()->getTotalCoins(), 1000 + 7500) << "paid once";
    // The point (160, 134) lies inside the button, which spans 130 to 186. Its undimmed colour
    // shows that nothing covers the menu.
    EXPECT_TRUE(shows(kJacksX, kJacksY - 24, 0x2060c0)) << "the later menu itself, below its caption";
}

// --- The free-coins badge

struct BadgeCase {
    const char* name;
    double hourlyIn, dailyIn;  // seconds from now to the stored reset times
    bool hourlyFlag;           // launched from the bonus notification
    // The expected count as text; empty means that the badge is hidden.
    const char* label;
};

class MenuBadge : public Menu, public ::testing::WithParamInterface<BadgeCase> {};

// Checks the count in five places that must agree: the label, the ink on the surface, the menu's
// own count, the global count and the visibility of the badge.
TEST_P(MenuBadge, CountsTheReadyBonusesAndShowsTheCount) {
    const BadgeCase& c = GetParam();
    // Read once, so both reset times are offsets from the same second.
    const double t = now();
    defaults()->setDouble(t + c.hourlyIn, "hourlyBonusResetTime");
    defaults()->setDouble(t + c.dailyIn, "dailyBonusResetTime");
    globals()->setIsNeedToShowBuyScreenForHourlyBonus(c.hourlyFlag);
    openMenu();
    drawFrame();
    const bool shown = std::string(c.label) != "";
    // An emptied label keeps its last text for getText; only a shown one is read.
    if (shown) {
        EXPECT_EQ(menu->getBadgeLabel()->getText(), c.label);
    }
    // Compares presence with expectation, so the hidden cases also fail if a stale number is still
    // drawn.
    EXPECT_EQ(inkIn(kBadgeLeft, kBadgeBottom, kBadgeLeft + 20, kBadgeBottom + 20) > 0, shown)
        << "the count on the badge";
    EXPECT_EQ(menu->getBonusCount(), shown ? std::atoi(c.label) : 0);
    // The menu publishes its count to the global state.
    EXPECT_EQ(globals()->getBonusNotificationCount(), menu->getBonusCount());
    EXPECT_EQ(menu->getBadge()->IsVisible(), shown);
    EXPECT_EQ(shows(kBadgeX, kBadgeY, 0xf02828), shown) << "the badge where the art puts it";
}

// A reset time equal to the present counts as ready. The time is in whole seconds, so t + 0.9 is
// cut to t and is due as well. In the last case the hourly bonus is an hour away but counts
// because of the flag.
INSTANTIATE_TEST_SUITE_P(Menu, MenuBadge,
                         ::testing::Values(BadgeCase{"both_past", -10, -10, false, "2"},
                                           BadgeCase{"neither", 3600, 86400, false, ""},
                                           BadgeCase{"hourly_only", -1, 86400, false, "1"},
                                           BadgeCase{"due_this_very_second", 0, 0, false, "2"},
                                           // compared as whole seconds: a fraction ahead is due now
                                           BadgeCase{"a_fraction_ahead", 0.9, 86400, false, "1"},
                                           BadgeCase{"hourly_ahead_but_launched_from_its_notice", 3600, 86400, true,
                                                     "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The badge must change on a menu already on display, not only on a new one.
TEST_F(Menu, TheBadgeFollowsTheBonusNotifications) {
    const double t = now();
    defaults()->setDouble(t + 3600, "hourlyBonusResetTime");
    defaults()->setDouble(t + 86400, "dailyBonusResetTime");
    openMenu();
    frames(60);
    EXPECT_FALSE(menu->getBadge()->IsVisible());
    EXPECT_FALSE(shows(kBadgeX, kBadgeY, 0xf02828));
    EXPECT_EQ(inkIn(kBadgeLeft, kBadgeBottom, kBadgeLeft + 20, kBadgeBottom + 20), 0);
    // Makes the daily bonus due and leaves the hourly one an hour away, so the expected count is
    // 1.
    defaults()->setDouble(t - 1, "dailyBonusResetTime");
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus");
    // A single draw delivers the notification and shows the result.
    drawFrame();
    EXPECT_EQ(menu->getBadgeLabel()->getText(), "1");
    EXPECT_TRUE(shows(kBadgeX, kBadgeY, 0xf02828)) << "the badge where the art puts it";
    EXPECT_GT(inkIn(kBadgeLeft, kBadgeBottom, kBadgeLeft + 20, kBadgeBottom + 20), 0) << "its count";
}

// --- The daily prize check

struct PrizeCase {
    const char* name;
    double shownAgo;  // seconds since "cataboomGetUserShownTime"
    bool asks;
};

class MenuPrize : public Menu, public ::testing::WithParamInterface<PrizeCase> {};

// The check runs inside a draw. When it asks for the prize, that draw switches touches off, and a
// later draw switches them on again.
TEST_P(MenuPrize, AskedOnceADayAndTouchesWaitForTheNextDraw) {
    const PrizeCase& c = GetParam();
    // Created before the menu, so no request can go by unseen.
    auto* asked = new Observed("LoadCataboomPopup");
    openMenu();
    // One draw past the 60 that enable touches, so a disabled state later can only come from the
    // prize check.
    frames(61);
    ASSERT_TRUE(menu->isTouchEnabled());
    // At the start of a second, so the asking draw reads the same second.
    for (const std::time_t t = std::time(nullptr); std::time(nullptr) == t;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The cases sit a second apart at the limit of 86400. If the second changed between this line
    // and the draw, 86399 would become 86400 and ask, which is why the test waits for a fresh
    // second.
    defaults()->setDouble(now() - c.shownAgo, "cataboomGetUserShownTime");
    // Set after the stored time, so the next draw is the first to see both.
    globals()->setNeedShowPrizeSDKPopup(true);
    drawFrame();
    EXPECT_EQ(menu->isPrizeCheckDone(), c.asks);
    EXPECT_EQ(menu->isTouchEnabled(), !c.asks) << "the asking draw drops touches";
    frames(5);
    EXPECT_TRUE(menu->isTouchEnabled()) << "the next draw takes them again";
    // Read after five more draws with the flag left as it was: the menu must not repeat its
    // request.
    EXPECT_EQ(asked->seen().size(), c.asks ? 1u : 0u) << "one request per menu";
    asked->release();
}

// 86400 seconds is enough to ask and 86399 is not, so the limit itself is included.
INSTANTIATE_TEST_SUITE_P(Menu, MenuPrize,
                         ::testing::Values(PrizeCase{"a_day_ago", 86400, true},
                                           PrizeCase{"a_second_less", 86399, false},
                                           PrizeCase{"long_ago", 10 * 86400, true},
                                           PrizeCase{"just_now", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The rules picture

struct RulesCase {
    const char* name;
    bool back;     // the back key, else a tap
    float x, y;    // the tap
    bool closes;
};

class RulesScreen : public Menu, public ::testing::WithParamInterface<RulesCase> {};

// Reads the picture's colours before and after the action, so a screen that left the stack but
// stayed visible would fail too.
TEST_P(RulesScreen, ThePictureAndItsCloseButtonOverTheMenuCloseByTheButtonOrBack) {
    const RulesCase& c = GetParam();
    openMenu();
    frames(60);
    auto* rules = new vqr::PokerRulesScreen();
    manager()->AddScreen(rules);
    drawFrame();
    // The art: the picture at (20, 20) 440 x 280, the close button at (426, 14) 36 x 36, top left.
    EXPECT_TRUE(shows(240, 160, 0xf8f8f0)) << "the picture";
    EXPECT_TRUE(shows(30, 30, 0xf8f8f0)) << "its lower left corner";
    // Turned to y up, the close button spans x 426 to 462 and y 270 to 306 on a screen 320 high,
    // so (430, 274) lies 4 points inside its lower left corner.
    EXPECT_TRUE(shows(430, 274, 0xc03030)) << "the close button over its upper right corner (beside its cross)";
    // At x = 4 the point is left of the picture, which starts at 20, and shows the menu's own
    // background colour.
    EXPECT_TRUE(shows(4, 20, 0x0e3a28)) << "the menu around it, not dimmed";
    if (c.back) {
        // Goes through the manager, as the key does, so the top screen has to receive it and
        // report it as handled.
        EXPECT_TRUE(manager()->HandleBackButton());
    } else {
        tap(c.x, c.y);
    }
    frames(3);
    EXPECT_EQ(screensOf<vqr::PokerRulesScreen>(), c.closes ? 0 : 1);
    EXPECT_EQ(shows(240, 160, 0xf8f8f0), !c.closes);
    // Once closed, the menu is on top again; in the other cases the rules must still be above it.
    EXPECT_EQ(manager()->getTopScreen() == menu, c.closes);
}

// The tap at (444, 288) is the centre of the close button. At x = 420 the tap is 6 points left of
// its edge and lands on the picture, which does not close the screen.
INSTANTIATE_TEST_SUITE_P(Menu, RulesScreen,
                         ::testing::Values(RulesCase{"close_button", false, 444, 288, true},
                                           RulesCase{"back_key", true, 0, 0, true},
                                           RulesCase{"tap_on_the_picture", false, 240, 160, false},
                                           RulesCase{"tap_beside_the_close_button", false, 420, 288, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

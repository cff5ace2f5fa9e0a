// The inbox: its placeholder rows and their states, the scroll window over
// them, and taps landing where things are drawn after a drag.
#include "screens/InboxMessageScreen.h"
#include "screens/MessageBox.h"
#include "screens/PokerRulesScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/ScrollWindow.h"
#include "platform/Array.h"

#include "SettingsScreensFixture.h"

using vqr::InboxMessageScreen;
using vqr::MessageBox;

namespace {

// Time as the scroll window sees it, in seconds. It moves when drag() adds to it, so scrolling
// does not depend on how fast the test machine runs.
double g_time = 0;
double testClock() { return g_time; }

// Puts the scroll window on the test clock for the length of a test and adds helpers to open the
// inbox, reach a row and drag.
class Inbox : public vqtest::PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        dunmere::ScrollWindow::setClock(testClock);
        platform::AudioEngine::shared().clearCalls();
    }
    void TearDown() override {
        // Takes the test clock away again, since the clock is static and later suites would
        // otherwise scroll on a time that stands still.
        dunmere::ScrollWindow::setClock(nullptr);
        PopUpFixture::TearDown();
    }
    // Draws one frame after adding the screen, so that callers can look for its buttons on the
    // surface straight away.
    InboxMessageScreen* open() {
        auto* s = new InboxMessageScreen();
        manager()->AddScreen(s);
        frame();
        return s;
    }
    static MessageBox* row(InboxMessageScreen* s, std::size_t i) {
        // The cast is unchecked: it relies on the rows array holding MessageBox objects, and on
        // the caller keeping i below the row count.
        return static_cast<MessageBox*>(s->getRows()->objectAtIndex(i));
    }
    // A finger drag of `dy` points in steps of 10, one frame each, then frames until the camera rests.
    static void drag(vqtest::Spot from, int dy) {
        down(from);
        // The step takes the sign of dy and the loop compares absolute values, so one loop serves
        // both directions. With dy = -200 it moves to -10, -20 and so on to -200, 20 moves in all.
        const int step = dy > 0 ? 10 : -10;
        for (int moved = step; std::abs(moved) <= std::abs(dy); moved += step) {
            // The clock advances before the move, so consecutive moves are a sixtieth of a second
            // apart and the drag has a finite speed.
            g_time += 1.0 / 60;
            move({from.x, from.y + moved});
            frame();
        }
        // The finger lifts at the full distance even when dy is not a multiple of 10: for 25 the
        // moves stop at 20 and the lift is at 25.
        up({from.x, from.y + dy});
        // 600 frames are ten seconds of test time, which leaves room for the camera to glide or
        // spring back before callers read it.
        for (int i = 0; i < 600; ++i) {
            g_time += 1.0 / 60;
            frame();
        }
    }
};

} // namespace

TEST_F(Inbox, FiftyRowsOfferAGiftToAccept) {
    InboxMessageScreen* s = open();
    EXPECT_EQ(s->getMessageCount(), 50);
    ASSERT_EQ(s->getRows()->count(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
        MessageBox* r = row(s, i);
        EXPECT_EQ(r->getGiftingState(), vqr::GiftToAccept) << i;
        EXPECT_TRUE(r->getAcceptButton()->IsVisible()) << i;
        EXPECT_FALSE(r->getSendButton()->IsVisible()) << i;
        EXPECT_EQ(r->getGiftStatusIcon()->GetFrame(), 0) << i;
        // Rows go downwards from 0, so row 49 lies at -3430.
        EXPECT_FLOAT_EQ(r->GetY(), -70.0f * float(i)) << "one column, 70 apart";
    }
    EXPECT_FLOAT_EQ(s->getScrollWindow()->getTopBoundaryCameraLimit(), 0);
    // The camera stops 180 short of the last row's -3430.
    EXPECT_FLOAT_EQ(s->getScrollWindow()->getBottomBoundaryCameraLimit(), -3250);
    EXPECT_FALSE(s->getScrollWindow()->getIsSnapingEnabled());
    EXPECT_FALSE(s->getScrollWindow()->getHorizontalScrolling());
}

// Each case uses a row of its own, because states 2 and 3 leave one button's visibility as it was
// and the result depends on the state before. From state 1, send is hidden and stays hidden in
// state 2.
TEST_F(Inbox, EachGiftingStateShowsItsIconAndButtons) {
    struct Case {
        int state;
        int icon;
        bool acceptShown, sendShown;
        float acceptAlpha, sendAlpha;
    } cases[] = {
        {0, 1, false, true, 1, 1},
        {1, 0, true, false, 1, 1},
        {2, 2, false, false, 1, 0.5f},  // send keeps its visibility
        {3, 2, true, false, 0.5f, 1},   // accept keeps its visibility
        {5, 0, true, false, 1, 1},      // recorded, nothing else
        {-1, 0, true, false, 1, 1},
    };
    InboxMessageScreen* s = open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        MessageBox* r = row(s, i);  // each row starts in state 1
        // The cast lets the table include 5 and -1, which must be recorded without changing the
        // icon or the buttons.
        r->setGiftingState(static_cast<vqr::GiftingStatus>(c.state));
        EXPECT_EQ(r->getGiftingState(), c.state);
        EXPECT_EQ(r->getGiftStatusIcon()->GetFrame(), c.icon) << c.state;
        EXPECT_EQ(r->getAcceptButton()->IsVisible(), c.acceptShown) << c.state;
        EXPECT_EQ(r->getSendButton()->IsVisible(), c.sendShown) << c.state;
        EXPECT_FLOAT_EQ(r->getAcceptButton()->GetAlpha(), c.acceptAlpha) << c.state;
        EXPECT_FLOAT_EQ(r->getSendButton()->GetAlpha(), c.sendAlpha) << c.state;
    }
    // The leading zeros show that the id is kept as text and not turned into a number.
    row(s, 10)->setUserId("0042");
    EXPECT_EQ(row(s, 10)->getUserId(), "0042");
}

// The cases run on one screen in sequence, so each drag starts where the last one left the camera.
// Resting places are given as ranges because the camera may glide on after the finger lifts. The
// 200 drag must reach at least -150, while 4000 has to end at exactly -3250.
TEST_F(Inbox, ADragMovesTheRowsWithinTheLimitsAndLeavesTheFrameWhereItIs) {
    InboxMessageScreen* s = open();
    // Measured with the camera at 0 and compared after each drag, which shows the button drawn at
    // the same place on the surface.
    const vqtest::Spot close = inside(s->getCloseButton());
    ASSERT_TRUE(close.found());
    const vqtest::Spot panel = inside(s->getPanel());
    // y up: a finger going up brings the lower rows in.
    struct Case {
        int dy;
        float lowest, highest;  // where the camera comes to rest
    } cases[] = {
        {-200, -50, 0},         // down at the top: the first rows stay
        {200, -3250, -150},
        {4000, -3250, -3250},   // far past the last row: held at the bottom limit
        {-100, -3200, -2000},   // down from the bottom: the rows above come back
        {-4000, -50, 0},        // far past the first row: back at the top
    };
    for (const Case& c : cases) {
        // The same starting point works for each drag because the panel does not scroll with the
        // rows.
        drag(panel, c.dy);
        const float camera = s->getScrollWindow()->getCameraY();
        EXPECT_GE(camera, c.lowest) << c.dy;
        EXPECT_LE(camera, c.highest) << c.dy;
        // The scroll window passes its position to the engine's shared camera, which is why other
        // screens are affected by it too.
        EXPECT_FLOAT_EQ(dunmere::EngineUtils::GetInstance()->getCameraY(), camera);
        // The cast gives the braced list a single element type, without which the loop would not
        // compile.
        for (vqr::VQRBasicObject* fixed : {s->getBackground(), s->getPanel(), s->getFrame(),
                                           static_cast<vqr::VQRBasicObject*>(s->getCloseButton())}) {
            EXPECT_FLOAT_EQ(fixed->GetX(), 0) << c.dy;
            EXPECT_FLOAT_EQ(fixed->GetY(), 0) << c.dy;
        }
        const vqtest::Spot closeNow = inside(s->getCloseButton());
        EXPECT_EQ(closeNow.x, close.x);
        EXPECT_EQ(closeNow.y, close.y);
    }
    EXPECT_EQ(manager()->getScreenCount(), 1) << "no drag closed it";
}

// Touch positions must allow for the moved camera, and closing the inbox must undo that move. Both
// spots are measured before the drag, so the taps fail if either is missed.
TEST_F(Inbox, AfterADragTheCloseButtonClosesItAndTheScreenBelowResponds) {
    auto* settings = new vqr::SettingsScreen();
    manager()->AddScreen(settings);
    frame();
    auto* howToPlay = static_cast<vqr::VQRInteractionObject*>(settings->getInteractionObjects()->objectAtIndex(2));
    // Found while the settings are on top and the camera is at 0; the inbox covers this spot
    // later.
    const vqtest::Spot rules = inside(howToPlay);

    InboxMessageScreen* s = open();
    const vqtest::Spot close = inside(s->getCloseButton());
    const vqtest::Spot panel = inside(s->getPanel());
    drag(panel, 600);
    // Without a clearly moved camera the checks below would pass without proving anything.
    ASSERT_LT(s->getScrollWindow()->getCameraY(), -100.0f) << "the drag moved the camera";

    tap(close);
    EXPECT_TRUE(s->isScreenExiting()) << "the close button takes the tap where it is drawn";
    // The tap marks the screen as exiting; these frames let the manager take it off the stack.
    frame();
    frame();
    ASSERT_EQ(manager()->getTopScreen(), settings);
    EXPECT_FLOAT_EQ(dunmere::EngineUtils::GetInstance()->getCameraX(), 0);
    // The camera is shared, so an offset left behind would shift the settings and the tap on the
    // rules button would miss.
    EXPECT_FLOAT_EQ(dunmere::EngineUtils::GetInstance()->getCameraY(), 0) << "the camera is put back";
    tap(rules);
    EXPECT_NE(dynamic_cast<vqr::PokerRulesScreen*>(manager()->getTopScreen()), nullptr) << "the settings below respond";
}

// The row's buttons play a sound and change nothing else: the gift's state, the number of rows and
// the screen stay as they were. The close button here is the row's, not the one that closes the
// inbox.
TEST_F(Inbox, RowButtonsOnlyClickAndBackClosesIt) {
    InboxMessageScreen* s = open();
    for (vqr::VQRInteractionObject* b : {row(s, 0)->getAcceptButton(), row(s, 0)->getSendButton(),
                                         row(s, 0)->getCloseButton()}) {
        // Cleared per button, so exactly one click can be expected for each tap.
        platform::AudioEngine::shared().clearCalls();
        const vqtest::Spot at = inside(b);
        ASSERT_TRUE(at.found());
        tap(at);
        EXPECT_EQ(soundsPlayed("button.mp3"), 1) << "a hidden send button takes taps too";
        EXPECT_EQ(row(s, 0)->getGiftingState(), vqr::GiftToAccept);
        EXPECT_FALSE(s->isScreenExiting());
    }
    EXPECT_EQ(s->getRows()->count(), 50u);
    // The return value says that the key was handled; the exit flag is set within the same call.
    EXPECT_TRUE(s->HandleBackButton());
    EXPECT_TRUE(s->isScreenExiting());
}

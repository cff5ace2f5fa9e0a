// The scroll window: drag with its rubber band, release into coasting or a
// page snap, the way back from beyond a limit, and grid placement.
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScrollWindow.h"

#include "DisplayFixtures.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <string>

using dunmere::EngineUtils;
using dunmere::ScrollWindow;

namespace {

double fakeNow = 1000;
double fakeClock() { return fakeNow; }

struct Scroll : ::testing::Test {
    void SetUp() override {
        vqtest::resetEngine(true);
        ScrollWindow::setClock(&fakeClock);
        fakeNow = 1000;
        w = new ScrollWindow();
    }
    void TearDown() override {
        w->release();
        ScrollWindow::setClock(nullptr);
        vqtest::resetEngine(true);
    }
    // Puts the window's camera where the engine shows it.
    void cameraAt(float x, float y) {
        w->setCamera(x, y);
        EngineUtils::GetInstance()->setCameraX(x);
        EngineUtils::GetInstance()->setCameraY(y);
    }
    // A horizontal drag from x0 through the steps.
    void drag(int x0, std::initializer_list<int> steps) {
        w->HandleTouchAtX(x0, 100);
        for (int x : steps) w->HandleTouchMoveAtX(x, 100);
    }
    ScrollWindow* w = nullptr;
};

} // namespace

TEST_F(Scroll, Defaults) {
    EXPECT_FALSE(w->getIsSnapingEnabled());
    EXPECT_EQ(w->getExtendedBoundaryLimit(), 50);
    EXPECT_EQ(w->getDistanceBetweenScreens(), 480);
    EXPECT_EQ(w->getMinScrollingSpeed(), 1);
    EXPECT_EQ(w->getMaxScrollingSpeed(), 20);
    EXPECT_FLOAT_EQ(w->getScrollDeceleration(), 0.98f);
    EXPECT_EQ(w->getLeftBoundaryCameraLimit(), 0);
    EXPECT_EQ(w->getMaxNumOfColumns(), 0);
}

TEST_F(Scroll, DragMovesTheCameraAgainstTheFinger) {
    w->setHorizontalScrolling(true);
    w->setRightBoundaryCameraLimit(960);
    cameraAt(100, 0);
    drag(200, {170, 150});  // finger toward smaller x: camera toward larger x
    EXPECT_EQ(w->getCameraX(), 150);
    EXPECT_TRUE(w->isTowardLargerX());
    EXPECT_EQ(w->getDragged(), 50);
    w->HandleTouchMoveAtX(150, 100);  // no movement: nothing changes
    EXPECT_TRUE(w->isTowardLargerX());
    w->HandleTouchMoveAtX(190, 100);
    EXPECT_EQ(w->getCameraX(), 110);
    EXPECT_TRUE(w->isTowardSmallerX());
    EXPECT_FALSE(w->isTowardLargerX());
    EXPECT_EQ(w->getDragged(), 90);
}

TEST_F(Scroll, RubberBandBeyondTheLimitShrinksWithTheDragAndStopsAtZero) {
    struct Case {
        int before;   // drag already made in this touch, away from the limit and back
        float moved;  // camera movement of a 10-point step past the left limit
    } cases[] = {
        {0, 10 * (700 - 10) / 700.f},
        {340, 5},    // 350 with the step: half
        {690, 0},    // 700: none
        {1000, 0},   // past 700 the factor stays at 0 (it would push the camera back)
    };
    for (const Case& c : cases) {
        w->setHorizontalScrolling(true);
        w->setRightBoundaryCameraLimit(5000);
        cameraAt(1, 0);
        w->HandleTouchAtX(100, 100);
        // Away and back: the camera ends beside the limit with the drag counted.
        w->HandleTouchMoveAtX(100 - c.before / 2, 100);
        w->HandleTouchMoveAtX(100, 100);
        ASSERT_EQ(w->getCameraX(), 1) << c.before;
        ASSERT_EQ(w->getDragged(), c.before);
        w->HandleTouchMoveAtX(110, 100);  // finger toward larger x: camera past the left limit
        EXPECT_FLOAT_EQ(w->getCameraX(), 1 - c.moved) << c.before;
    }
}

TEST_F(Scroll, TheRubberBandEndsAtTheExtendedLimit) {
    w->setHorizontalScrolling(true);
    w->setRightBoundaryCameraLimit(100);
    cameraAt(100, 0);
    drag(300, {250});  // at the right limit: 50 x 650 / 700 past it
    EXPECT_FLOAT_EQ(w->getCameraX(), 100 + 50 * 650 / 700.f);
    drag(300, {290});  // still inside the extension
    EXPECT_GT(w->getCameraX(), 146);
    const float at = w->getCameraX();
    cameraAt(151, 0);  // beyond it: the camera stays
    drag(300, {290});
    EXPECT_EQ(w->getCameraX(), 151);
    (void)at;
}

TEST_F(Scroll, SnappingEasesBackToThePreviousPageAfterAShortSlowDrag) {
    w->setHorizontalScrolling(true);
    w->setIsSnapingEnabled(true);
    w->setRightBoundaryCameraLimit(960);
    cameraAt(100, 0);
    drag(300, {200});  // 100 points toward larger camera x
    w->HandleTouchEndAtX(200, 100);
    // Page 0 + 480 is 380 away (> 240), drag 100 <= 199, speed 100 <= 400: back to 0.
    EXPECT_EQ(w->getTargetX(), 0);
    EXPECT_EQ(w->getFlingSpeed(), 100);
    EXPECT_TRUE(w->isTowardSmallerX());
    EXPECT_FALSE(w->isTowardLargerX());
    // The camera is at 200 now (100 + the drag); steps of a seventh, 1 to 20.
    float camera = w->getCameraX();
    ASSERT_EQ(camera, 200);
    for (int i = 0; i < 200 && w->isCoasting(); ++i) {
        w->Update();
        const float step = std::min(20.f, std::max(1.f, camera / 7));
        camera = camera - step > 0 ? camera - step : 0;
        ASSERT_FLOAT_EQ(w->getCameraX(), camera) << i;
    }
    EXPECT_EQ(w->getCameraX(), 0);
    EXPECT_FALSE(w->isCoasting());
}

TEST_F(Scroll, SnappingGoesOnToTheNextPageAfterALongDrag) {
    w->setHorizontalScrolling(true);
    w->setIsSnapingEnabled(true);
    w->setRightBoundaryCameraLimit(960);
    cameraAt(100, 0);
    // Back and forth, 220 points in all, 10 points on toward larger camera x.
    w->HandleTouchAtX(300, 100);
    for (int x : {250, 350, 290}) w->HandleTouchMoveAtX(x, 100);
    ASSERT_EQ(w->getDragged(), 210);
    EngineUtils::GetInstance()->setCameraX(100);  // the engine shows the camera before the release
    w->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(w->getTargetX(), 480);
    EXPECT_TRUE(w->isTowardLargerX());
    for (int i = 0; i < 100 && w->isCoasting(); ++i) w->Update();
    EXPECT_EQ(w->getCameraX(), 480);
}

TEST_F(Scroll, FlingSpeedUsesTheFractionOfTheSecond) {
    struct Case {
        double seconds;  // from touch to release
        float speed;     // not snapping: the drag / (10 x seconds, at least 1), then x 0.1
    } cases[] = {
        {0.0, 15},
        {0.05, 15},   // under a tenth: at least 1
        {0.5, 3},     // 150 / 5 x 0.1
        {0.999, 0},   // 150 / 9.99 x 0.1 = 1.5: below 2 becomes 0
        {1.2, 0},
    };
    for (const Case& c : cases) {
        w->setHorizontalScrolling(true);
        w->setRightBoundaryCameraLimit(2000);
        cameraAt(500, 0);
        fakeNow = 1000.7;  // a touch late in a clock second
        w->HandleTouchAtX(300, 100);
        w->HandleTouchMoveAtX(150, 100);
        fakeNow += c.seconds;
        EngineUtils::GetInstance()->setCameraX(w->getCameraX());
        w->HandleTouchEndAtX(150, 100);
        EXPECT_NEAR(w->getFlingSpeed(), c.speed, 1e-4) << c.seconds;
    }
}

TEST_F(Scroll, CoastingDecaysAndIsCappedAtTheMaximum) {
    w->setHorizontalScrolling(true);
    w->setRightBoundaryCameraLimit(5000);
    cameraAt(500, 0);
    drag(300, {150});
    EngineUtils::GetInstance()->setCameraX(w->getCameraX());
    w->HandleTouchEndAtX(150, 100);
    ASSERT_EQ(w->getFlingSpeed(), 15);
    float camera = w->getCameraX(), speed = 15;
    for (int i = 0; i < 5; ++i) {
        w->Update();
        camera += speed;
        speed *= 0.98f;
        EXPECT_FLOAT_EQ(w->getCameraX(), camera) << i;
    }
    // Twice as fast: 20 per step until it decays below 20.
    cameraAt(500, 0);
    drag(300, {0});
    EngineUtils::GetInstance()->setCameraX(w->getCameraX());
    w->HandleTouchEndAtX(0, 100);
    ASSERT_EQ(w->getFlingSpeed(), 30);
    const float start = w->getCameraX();
    w->Update();
    EXPECT_FLOAT_EQ(w->getCameraX(), start + 20);
    // A slow short drag inside the limits: the camera stays.
    cameraAt(500, 0);
    drag(300, {290});
    EngineUtils::GetInstance()->setCameraX(w->getCameraX());
    w->HandleTouchEndAtX(290, 100);
    const float left = w->getCameraX();
    for (int i = 0; i < 5; ++i) w->Update();
    EXPECT_EQ(w->getCameraX(), left);
}

TEST_F(Scroll, ReleasedBeyondALimitTheCameraComesBack) {
    w->setHorizontalScrolling(true);
    w->setRightBoundaryCameraLimit(480);
    cameraAt(0, 0);
    fakeNow = 1000;
    drag(100, {130});  // 30 points past the left limit, slowly
    fakeNow = 1003;
    EngineUtils::GetInstance()->setCameraX(w->getCameraX());
    ASSERT_LT(w->getCameraX(), -20);
    w->HandleTouchEndAtX(130, 100);
    EXPECT_EQ(w->getFlingSpeed(), 0);
    EXPECT_EQ(w->getTargetX(), 0);
    for (int i = 0; i < 60; ++i) w->Update();
    EXPECT_EQ(w->getCameraX(), 0);
    // Vertically past the top limit too.
    w->setHorizontalScrolling(false);
    w->setTopBoundaryCameraLimit(0);
    w->setBottomBoundaryCameraLimit(-3250);
    cameraAt(0, 0);
    w->HandleTouchAtX(100, 100);
    w->HandleTouchMoveAtX(100, 70);  // finger down: camera up, past the top
    ASSERT_GT(w->getCameraY(), 20);
    EngineUtils::GetInstance()->setCameraY(w->getCameraY());
    fakeNow += 5;
    w->HandleTouchEndAtX(100, 70);
    for (int i = 0; i < 60; ++i) w->Update();
    EXPECT_EQ(w->getCameraY(), 0);
}

TEST_F(Scroll, VerticalPagesRunDownward) {
    struct Case {
        bool towardSmallerY;
        float target;
    } cases[] = {{true, -960}, {false, -480}};
    for (const Case& c : cases) {
        w->setHorizontalScrolling(false);
        w->setIsSnapingEnabled(true);
        w->setTopBoundaryCameraLimit(0);
        w->setBottomBoundaryCameraLimit(-3250);
        cameraAt(0, -700);
        w->HandleTouchAtX(100, 100);
        // Finger up (toward larger y): camera toward smaller y; down: larger.
        w->HandleTouchMoveAtX(100, c.towardSmallerY ? 100 + 300 : 100 - 300);
        EngineUtils::GetInstance()->setCameraY(-700);
        w->HandleTouchEndAtX(100, 100);
        EXPECT_EQ(w->getTargetY(), c.target) << c.towardSmallerY;
    }
}

TEST_F(Scroll, UpdatePushesTheCameraToTheEngine) {
    cameraAt(0, 0);
    w->setCamera(12, -34);
    w->Update();
    EXPECT_EQ(EngineUtils::GetInstance()->getCameraX(), 12);
    EXPECT_EQ(EngineUtils::GetInstance()->getCameraY(), -34);
}

TEST_F(Scroll, MoveTracesOnlyWithTheDebugSetting) {
    w->setHorizontalScrolling(true);
    w->setRightBoundaryCameraLimit(960);
    cameraAt(100, 0);
    testing::internal::CaptureStdout();
    drag(200, {190, 200});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    platform::Settings::set("debugTraces", "true");
    testing::internal::CaptureStdout();
    drag(200, {190, 200});
    platform::Settings::unset("debugTraces");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n left move\n right move");
}

TEST_F(Scroll, GridPlacementFillsRowsDownward) {
    w->setMaxNumOfColumns(3);
    w->setFirstObjectPosition(platform::Point(40, 250));
    w->setHorizontalDistanceBetweenObjects(100);
    w->setVerticalDistanceBetweenObjects(70);
    struct Cell {
        float x, y;
    } expected[] = {{40, 250}, {140, 250}, {240, 250}, {40, 180}, {140, 180}};
    std::vector<dunmere::DNMBasicObject*> objects;
    for (const Cell& c : expected) {
        auto* o = new dunmere::DNMBasicObject();
        w->addObjectAtNextPos(o);
        EXPECT_EQ(o->GetX(), c.x);
        EXPECT_EQ(o->GetY(), c.y);
        objects.push_back(o);
    }
    EXPECT_EQ(w->getPlacedObjects(), 5);
    w->addObjectAt(objects[0], platform::Point(2, 1));  // row 2, column 1
    EXPECT_EQ(objects[0]->GetX(), 140);
    EXPECT_EQ(objects[0]->GetY(), 110);
    for (auto* o : objects) o->release();
}

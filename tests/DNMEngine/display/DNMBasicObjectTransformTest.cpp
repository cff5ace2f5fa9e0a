// Placement, conversions, hit tests and drag of the display object.
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMTweener.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

using dunmere::DNMBasicObject;
using dunmere::DNMTweener;
using dunmere::EngineUtils;
using vqtest::ProbeObject;

namespace {

struct Transform : ::testing::Test {
    void SetUp() override { vqtest::resetEngine(false); }
    // The tweener and the drag object are shared by the whole process, so a tween or drag left
    // over from one test would reach into the next. The last reset also ends the HD mode that some
    // tests switch on.
    void TearDown() override {
        DNMTweener::RemoveAllTweens();
        EngineUtils::GetInstance()->setDragObject(nullptr);
        vqtest::resetEngine(false);
    }
};

// A 40 x 20 still picture with its bottom-left corner at (x, y).
void place(DNMBasicObject& o, float x, float y) {
    o.InitializeSimple(0, 0, 40, 20, nullptr);
    o.SetPosition(x, y);
}

struct Hit {
    int x, y;
    bool inside;
};

void expectHits(const DNMBasicObject& o, std::initializer_list<Hit> hits) {
    for (const Hit& h : hits)
        EXPECT_EQ(o.ContainsPoint(h.x, h.y), h.inside) << "(" << h.x << ", " << h.y << ")";
}

} // namespace

TEST_F(Transform, ConversionModesRelateDesignAndDeviceValues) {
    EngineUtils* e = EngineUtils::GetInstance();
    e->setConversionDeviceOffset(platform::Point(5, 7));
    e->setConversionDeviceFactor(platform::Point(2, 3));
    // Setting a position converts from design to device values and the getters convert back: 10
    // becomes 10 + 5 = 15 or 10 * 2 = 20 in the stored location, while GetX gives 10 in each mode.
    struct Case {
        std::int32_t mode;
        float deviceX, deviceY;  // the location after SetPosition(10, 10)
    };
    for (const Case c : {Case{DNMBasicObject::kConvertAddOffset, 15, 17},
                         Case{DNMBasicObject::kConvertMultiplyFactor, 20, 30},
                         Case{DNMBasicObject::kConvertNone, 10, 10}}) {
        SCOPED_TRACE(c.mode);
        DNMBasicObject o;
        o.SetResolutionConversionMode(c.mode);
        o.SetPosition(10, 10);
        EXPECT_EQ(o.GetObjectLocation()->x, c.deviceX);
        EXPECT_EQ(o.GetObjectLocation()->y, c.deviceY);
        EXPECT_EQ(o.GetX(), 10);
        EXPECT_EQ(o.GetY(), 10);
    }
}

TEST_F(Transform, MovePositionMovesByDeviceValues) {
    EngineUtils::GetInstance()->setConversionDeviceFactor(platform::Point(2, 2));
    DNMBasicObject moved, set;
    for (DNMBasicObject* o : {&moved, &set}) o->SetResolutionConversionMode(DNMBasicObject::kConvertMultiplyFactor);
    // MovePosition adds its 10 straight to the device location, while SetX takes a design value
    // and multiplies it: (0 + 10) * 2 = 20.
    moved.MovePosition(10, 0);
    set.SetX(set.GetX() + 10);
    EXPECT_EQ(moved.GetObjectLocation()->x, 10);
    EXPECT_EQ(set.GetObjectLocation()->x, 20);
}

TEST_F(Transform, CentreIsTheMiddleOfTheScaledFrame) {
    DNMBasicObject o;
    place(o, 0, 0);
    // The scale has to be set before the centre, because the corner is worked out from the scaled
    // size: 200 - 80 / 2 = 160 and 100 - 40 / 2 = 80. Going back to scale 1 keeps the corner at
    // 160, so the centre becomes 180.
    o.SetScalingFactor(2);
    o.SetCenterX(200);
    o.SetCenterY(100);
    EXPECT_EQ(o.GetObjectLocation()->x, 160);
    EXPECT_EQ(o.GetObjectLocation()->y, 80);
    EXPECT_EQ(o.GetCenterX(), 200);
    EXPECT_EQ(o.GetCenterY(), 100);
    // A scale set after the centre keeps the corner, not the centre.
    o.SetScalingFactor(1);
    EXPECT_EQ(o.GetCenterX(), 180);
}

TEST_F(Transform, TheScreenScalesAboutTheCentreAndStretchesForATablet) {
    dunmere::DNMGameScreen screen;
    DNMBasicObject o;
    place(o, 100, 50);  // centre (120, 60)
    screen.ApplyObjectScaleFromCenter(&o, 3);
    EXPECT_EQ(o.GetXScale(), 3);
    EXPECT_EQ(o.GetCenterX(), 120);
    EXPECT_EQ(o.GetCenterY(), 60);
    EXPECT_EQ(o.GetObjectLocation()->x, 60);  // 120 - 40 * 3 / 2
    EXPECT_EQ(o.GetObjectLocation()->y, 30);

    // The stretch multiplies x by 1.2 and y by 16/15, measured from the origin: 100 gives 120 and
    // 75 gives 80. Negative positions move further out in the same proportion.
    struct Case {
        float x, y, wantX, wantY;
    } cases[] = {
        {100, 75, 120, 80},
        {0, 0, 0, 0},
        {-10, -15, -12, -16},
        {1, 1, 1.2f, static_cast<float>(1.0666666666666667)},
    };
    for (const Case& c : cases) {
        o.GetObjectLocation()->SetX(c.x);
        o.GetObjectLocation()->SetY(c.y);
        screen.TranslateObjectForiPad(&o);
        EXPECT_FLOAT_EQ(o.GetObjectLocation()->x, c.wantX) << c.x;
        EXPECT_FLOAT_EQ(o.GetObjectLocation()->y, c.wantY) << c.y;
    }
    // Both calls have to accept a null object and do nothing.
    screen.TranslateObjectForiPad(nullptr);
    screen.ApplyObjectScaleFromCenter(nullptr, 2);
}

TEST_F(Transform, CentreFollowsTheConversionMode) {
    // The object sets no conversion mode, so this also pins the default: the device offset is
    // added.
    EngineUtils::GetInstance()->setConversionDeviceOffset(platform::Point(30, 0));
    DNMBasicObject o;
    place(o, 0, 0);
    o.SetCenter(100, 50);
    EXPECT_EQ(o.GetObjectLocation()->x, 110);  // 100 + 30 - 20
    EXPECT_EQ(o.GetCenterX(), 100);
    EXPECT_EQ(o.GetCenterY(), 50);
}

TEST_F(Transform, HitTestOfAnUnturnedObjectIncludesItsEdges) {
    DNMBasicObject o;
    place(o, 100, 50);
    expectHits(o, {{100, 50, true}, {140, 70, true}, {120, 60, true}, {141, 70, false}, {99, 50, false},
                   {100, 71, false}});
    // The extra touch distance widens the area on both sides of each axis: x then reaches from 95
    // to 145 and y from 45 to 75, edges included.
    o.SetTouchExtraOffsetX(5);
    o.SetTouchExtraOffsetY(5);
    expectHits(o, {{95, 45, true}, {145, 75, true}, {146, 75, false}, {94, 60, false}});
}

TEST_F(Transform, HitTestSubtractsTheLetterbox) {
    // 200 pixels of letterbox at scale 1 on an HD surface: 100 points.
    vqtest::resetEngine(true);
    EngineUtils::GetInstance()->setscreenWidthOffset(200);
    DNMBasicObject o;
    place(o, 100, 50);
    // A touch at x 200 becomes 200 - 100 = 100, which is exactly the left edge, and an uncorrected
    // 100 falls outside.
    expectHits(o, {{200, 50, true}, {240, 70, true}, {100, 50, false}});
}

TEST_F(Transform, HitTestOfATurnedObject) {
    DNMBasicObject o;
    place(o, 100, 50);  // rotation centre (20, 10): the middle
    o.SetRotation(90);
    // Turned about (120, 60), the picture stands 20 wide and 40 high.
    expectHits(o, {{120, 75, true}, {120, 60, true}, {111, 42, true}, {135, 60, false}, {120, 85, false}});
    // The point (127, 67) is about 9.9 from the centre and stays within the half height of 10. The
    // unturned corners project about 21.2 onto the long axis, past its half width of 20, so they
    // are outside.
    o.SetRotation(45);
    expectHits(o, {{120, 60, true}, {127, 67, true}, {100, 50, false}, {140, 70, false}});
}

TEST_F(Transform, TurnedObjectOfZeroSizeContainsNothing) {
    DNMBasicObject o;
    // Edges count as inside for an ordinary object, but with no width and a rotation not even the
    // object's own position is a hit.
    o.InitializeSimple(0, 0, 0, 20, nullptr);
    o.SetPosition(100, 50);
    o.SetRotation(30);
    expectHits(o, {{100, 50, false}, {100, 60, false}});
}

TEST_F(Transform, TouchAreaGettersCrossTheirAxes) {
    vqtest::resetEngine(true);
    DNMBasicObject o;
    place(o, 100, 50);
    o.SetTouchExtraOffsetY(3);
    EXPECT_EQ(o.GetImageTouchWidth(), 52);   // (20 + 2 * 3) * 2: along y
    EXPECT_EQ(o.GetImageTouchHeight(), 80);  // 40 * 2: along x
    // The start values are plain points and are not doubled as the sizes are. The extra distance
    // of 3 lowers only the y start, from 50 to 47.
    EXPECT_EQ(o.GetImageTouchStartX(), 100);
    EXPECT_EQ(o.GetImageTouchStartY(), 47);
}

TEST_F(Transform, RotationCentreMovesTheDrawOffset) {
    ProbeObject o;
    o.SetRotationCenter(7, 9);
    EXPECT_EQ(o.drawOffset()->x, -7);
    EXPECT_EQ(o.drawOffset()->y, -9);
    // The object owns the vector from here on, so the test must not delete it.
    o.SetRotationCenter(new dunmere::DNMVector2(3, 4));  // taken over
    EXPECT_EQ(o.GetRotationCenter()->x, 3);
}

TEST_F(Transform, ColourSettersKeepOrSetAlpha) {
    DNMBasicObject o;
    o.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
    // The three-value setter leaves the alpha of 0.4 in place.
    o.SetColorWith(1, 1, 1);
    EXPECT_FLOAT_EQ(o.GetAlpha(), 0.4f);
    EXPECT_EQ(o.GetScale(), 1);
    o.SetScaleX(3);
    // The single scale value is the mean of both axes, (3 + 1) / 2.
    EXPECT_EQ(o.GetScale(), 2);
}

TEST_F(Transform, DropSendsTheObjectBackWhereItsDragStarted) {
    EngineUtils* e = EngineUtils::GetInstance();
    DNMBasicObject a, b;
    place(a, 100, 50);  // centre (120, 60)
    place(b, 0, 0);
    a.StartDrag();
    EXPECT_EQ(e->getDragObject(), &a);
    a.SetCenter(300, 200);  // dragged away

    // Only one object can be dragged at a time, so starting on b drops a, which begins a tween
    // back to the centre it had when its drag started.
    b.StartDrag();  // a is dropped first
    EXPECT_EQ(e->getDragObject(), &b);
    EXPECT_TRUE(DNMTweener::IsTweenActiveForObject(&a));
    // The bound of 200 updates makes a tween that never finishes fail the test instead of hanging
    // it.
    for (int i = 0; i < 200 && DNMTweener::IsTweenActiveForObject(&a); ++i) DNMTweener::UpdateTweens();
    EXPECT_FALSE(DNMTweener::IsTweenActiveForObject(&a));
    EXPECT_EQ(a.GetCenterX(), 120);
    EXPECT_EQ(a.GetCenterY(), 60);

    // The drag slot is cleared at once, while the way back is left to a tween that is still
    // running.
    b.StopDrag();
    EXPECT_EQ(e->getDragObject(), nullptr);
    EXPECT_TRUE(DNMTweener::IsTweenActiveForObject(&b));
}

TEST_F(Transform, ADestroyedObjectIsNoLongerDragged) {
    EngineUtils* e = EngineUtils::GetInstance();
    auto* gone = new DNMBasicObject();
    place(*gone, 100, 50);
    gone->StartDrag();
    // This drops the only reference, so the object is destroyed while it is being dragged. The
    // shared drag state has to forget it, or the next StartDrag would start a tween on freed
    // memory.
    gone->release();
    EXPECT_EQ(e->getDragObject(), nullptr);
    EXPECT_EQ(e->getDragStartX(), 0);

    DNMBasicObject next;
    place(next, 0, 0);
    next.StartDrag();  // would drop the destroyed object first
    EXPECT_EQ(e->getDragObject(), &next);
    EXPECT_FALSE(DNMTweener::IsTweenerActive());
}

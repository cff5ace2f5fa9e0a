/*
 * Checks polygons and rectangles by plain coordinates, without drawing anything. A polygon keeps
 * reference vertices beside the turned ones: a turn is worked out from the reference, so turns
 * replace each other, while moves and flips change what later turns start from. Most tests build a
 * 10 x 10 square, turn, move or flip it and read single vertices back. Heap polygons go through
 * done() at the end.
 */
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMPolygon.h"
#include "DNMEngine/display/DNMRectangle.h"

#include <gtest/gtest.h>

using dunmere::DNMPolygon;

namespace {

// Vertices run (x, y), (x + side, y), (x + side, y + side), (x, y + side); the tests rely on these
// indices. The caller owns the result.
DNMPolygon* square(float x, float y, float side) {
    auto* p = new DNMPolygon();
    p->AddVertex(x, y);
    p->AddVertex(x + side, y);
    p->AddVertex(x + side, y + side);
    p->AddVertex(x, y + side);
    return p;
}

void done(DNMPolygon* p) {
    p->Dealloc();
    p->release();
}

} // namespace

TEST(Polygon, EvenOddContainmentCountsTheTopEdgeInAndTheBottomOut) {
    DNMPolygon* s = square(0, 0, 10);
    struct Case { float x, y; bool inside; };
    for (const Case& c : {Case{5, 5, true}, Case{15, 5, false}, Case{5, 0, false}, Case{5, 10, true}})
        EXPECT_EQ(s->IsPointInPolygon(c.x, c.y), c.inside) << c.x << "," << c.y;
    DNMPolygon empty;
    EXPECT_FALSE(empty.IsPointInPolygon(0, 0));
    done(s);
}

TEST(Polygon, TurnsStartFromTheReferenceVertices) {
    DNMPolygon* s = square(0, 0, 10);
    s->SetOrigin(5, 5);
    s->RotatePolygon(90);
    // Vertex 1 starts at (10, 0), which is (5, -5) from the origin; 90 degrees make that (5, 5),
    // so it lands on (10, 10).
    EXPECT_NEAR(s->GetX(1), 10, 1e-4);
    EXPECT_NEAR(s->GetY(1), 10, 1e-4);
    EXPECT_EQ(s->GetRotation(), 90);
    s->RotatePolygon(30);
    s->RotatePolygon(0);
    EXPECT_NEAR(s->GetX(1), 10, 1e-5);  // back where it began, not at 120 degrees
    EXPECT_NEAR(s->GetY(1), 0, 1e-5);
    s->MoveX(3);
    s->RotatePolygon(0);
    EXPECT_NEAR(s->GetX(0), 3, 1e-6);  // a move survives a turn
    s->SetOrigin(2, 1, 1);             // reference vertex 2 (13, 10) plus (1, 1)
    s->RotatePolygon(180);
    EXPECT_NEAR(s->GetX(2), 15, 1e-4);
    EXPECT_NEAR(s->GetY(2), 12, 1e-4);
    done(s);
}

TEST(Polygon, ContainmentOfPolygonsAndCollisionByVertices) {
    DNMPolygon* big = square(0, 0, 10);
    DNMPolygon* small = square(4, 4, 2);
    EXPECT_TRUE(small->IsPolygonInPolygon(big));
    EXPECT_FALSE(big->IsPolygonInPolygon(small));
    EXPECT_TRUE(big->IsPolygonColliding(small));
    DNMPolygon none;
    // With no vertex to lie outside, an empty polygon counts as contained.
    EXPECT_TRUE(none.IsPolygonInPolygon(big));
    // A cross: edges meet, no vertex inside the other.
    DNMPolygon* wide = new DNMPolygon();
    for (auto [x, y] : {std::pair{-5.f, 4.f}, {15.f, 4.f}, {15.f, 6.f}, {-5.f, 6.f}}) wide->AddVertex(x, y);
    DNMPolygon* tall = new DNMPolygon();
    for (auto [x, y] : {std::pair{4.f, -5.f}, {6.f, -5.f}, {6.f, 15.f}, {4.f, 15.f}}) tall->AddVertex(x, y);
    // The bars overlap between 4 and 6 on both axes, yet only vertices are tested, so this is no
    // collision.
    EXPECT_FALSE(wide->IsPolygonColliding(tall));
    EXPECT_TRUE(big->IsPointInsideRadius(9, 9, 2));
    EXPECT_FALSE(big->IsPointInsideRadius(9, 9, 1));  // strictly inside only
    done(big);
    done(small);
    done(wide);
    done(tall);
}

TEST(Polygon, CloneTakesTheTurnedVerticesAsItsOwn) {
    DNMPolygon* s = square(0, 0, 10);
    s->RotatePolygon(90);
    DNMPolygon* c = s->Clone();
    EXPECT_EQ(c->GetVertexCount(), 4);
    EXPECT_EQ(c->GetRotation(), 0);
    // Angle 0 leads back to the clone's reference, which is the turned shape it was copied from.
    c->RotatePolygon(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(c->GetX(i), s->GetX(i));
        EXPECT_FLOAT_EQ(c->GetY(i), s->GetY(i));
    }
    s->FlipHorizontal();
    s->RotatePolygon(0);
    // The flip negates the reference x of 10, and the turn to 0 drops the earlier 90 degrees.
    EXPECT_FLOAT_EQ(s->GetX(1), -10);
    s->RemoveVertex(0);
    s->RemoveVertex(17);  // out of range: nothing
    EXPECT_EQ(s->GetVertexCount(), 3);
    done(s);
    done(c);
}

TEST(Rectangle, CreateAndCopy) {
    dunmere::DNMRectangle a, b;
    a.CreateFrom(1, 2, 3, 4);
    b.CopyFromRectangle(&a);
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, 2);
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 4);
}

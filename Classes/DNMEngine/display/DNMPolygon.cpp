/*
 * Keeps a polygon as two parallel lists of points: the reference shape and the current vertices,
 * which RotatePolygon rebuilds from the reference around the origin. Edits, moves and flips change
 * both lists, so they survive a later rotation, while the point and collision tests read the
 * current vertices. The lists must stay equal in length and order, since one index addresses both.
 */
#include "DNMEngine/display/DNMPolygon.h"

#include "DNMEngine/Utils/GLUtils.h"
#include "DNMEngine/core/DNMVector2.h"
#include "platform/Array.h"

#include <cmath>

namespace dunmere {

namespace {

DNMVector2* vec(float x, float y) {
    auto* v = new DNMVector2();
    v->SetX(x);
    v->SetY(y);
    return v;
}

// The array keeps its own reference, so the one from vec is released here.
void append(platform::Array* a, float x, float y) {
    DNMVector2* v = vec(x, y);
    a->addObject(v);
    v->release();
}

} // namespace

DNMPolygon::DNMPolygon() : vertices_(new platform::Array()), reference_(new platform::Array()), origin_(vec(0, 0)) {}

// The owner's Dealloc frees the arrays and the origin; one that forgot it
// would leak them, so whatever is left goes here.
DNMPolygon::~DNMPolygon() { Dealloc(); }

DNMVector2* DNMPolygon::vertexAt(platform::Array* a, int index) const {
    // A negative index must be stopped before the cast, which would turn -1 into the largest
    // std::size_t.
    if (!a || index < 0) return nullptr;
    return static_cast<DNMVector2*>(a->objectAtIndex(std::size_t(index)));
}

void DNMPolygon::AddVertex(float x, float y) {
    if (!vertices_) return;
    // Each list gets its own vector; a shared one would let RotatePolygon overwrite the reference
    // shape.
    append(vertices_, x, y);
    append(reference_, x, y);
}

void DNMPolygon::RemoveVertex(int index) {
    if (!vertexAt(vertices_, index)) return;
    vertices_->removeObjectAtIndex(std::size_t(index));
    reference_->removeObjectAtIndex(std::size_t(index));
}

void DNMPolygon::SetX(int index, float x) {
    DNMVector2* v = vertexAt(vertices_, index);
    if (!v) return;
    v->SetX(x);
    vertexAt(reference_, index)->SetX(x);
}

void DNMPolygon::SetY(int index, float y) {
    DNMVector2* v = vertexAt(vertices_, index);
    if (!v) return;
    v->SetY(y);
    vertexAt(reference_, index)->SetY(y);
}

void DNMPolygon::Set(int index, float x, float y) {
    SetX(index, x);
    SetY(index, y);
}

float DNMPolygon::GetX(int index) const {
    DNMVector2* v = vertexAt(vertices_, index);
    return v ? v->x : 0;
}

float DNMPolygon::GetY(int index) const {
    DNMVector2* v = vertexAt(vertices_, index);
    return v ? v->y : 0;
}

DNMVector2* DNMPolygon::Get(int index) const { return vertexAt(vertices_, index); }

int DNMPolygon::GetVertexCount() const { return vertices_ ? int(vertices_->count()) : 0; }

// The origin stays where it is, so a later rotation turns the moved shape around the old point.
void DNMPolygon::MovePosition(float dx, float dy) {
    for (platform::Array* a : {vertices_, reference_}) {
        if (!a) continue;
        for (platform::Object* o : *a) {
            auto* v = static_cast<DNMVector2*>(o);
            v->SetX(v->x + dx);
            v->SetY(v->y + dy);
        }
    }
}

void DNMPolygon::MoveX(float d) { MovePosition(d, 0); }
void DNMPolygon::MoveY(float d) { MovePosition(0, d); }

// Mirrors across the line x = 0, not across the origin: points from 2 to 5 land at -2 to -5.
void DNMPolygon::FlipHorizontal() {
    for (platform::Array* a : {vertices_, reference_}) {
        if (!a) continue;
        for (platform::Object* o : *a) static_cast<DNMVector2*>(o)->SetX(-static_cast<DNMVector2*>(o)->x);
    }
}

void DNMPolygon::FlipVertical() {
    for (platform::Array* a : {vertices_, reference_}) {
        if (!a) continue;
        for (platform::Object* o : *a) static_cast<DNMVector2*>(o)->SetY(-static_cast<DNMVector2*>(o)->y);
    }
}

void DNMPolygon::SetOrigin(float x, float y) {
    if (!origin_) return;
    origin_->SetX(x);
    origin_->SetY(y);
}

void DNMPolygon::SetOrigin(int index, float dx, float dy) {
    // Taken from the reference shape, so the chosen origin does not depend on the current
    // rotation.
    DNMVector2* r = vertexAt(reference_, index);
    if (r) SetOrigin(r->x + dx, r->y + dy);
}

// The angle is absolute, not added to the last one: two calls with 30 leave the shape at 30
// degrees, and rounding errors do not pile up. With the origin at (0, 0), a reference point (10,
// 0) turned by 90 lands at about (0, 10).
void DNMPolygon::RotatePolygon(float degrees) {
    rotation_ = degrees;
    if (!vertices_ || !origin_) return;
    const float a = static_cast<float>(degrees / 180.0 * 3.14159265);
    const double c = std::cos(double(a)), s = std::sin(double(a));
    const double ox = origin_->x, oy = origin_->y;
    for (std::size_t i = 0; i < vertices_->count(); ++i) {
        auto* r = static_cast<DNMVector2*>(reference_->objectAtIndex(i));
        auto* v = static_cast<DNMVector2*>(vertices_->objectAtIndex(i));
        v->SetX(static_cast<float>(ox + c * (r->x - ox) - s * (r->y - oy)));
        v->SetY(static_cast<float>(oy + s * (r->x - ox) + c * (r->y - oy)));
    }
}

// The current vertices, rotated or not, become the copy's reference shape. The copy's origin is
// (0, 0) and the caller owns its one reference.
DNMPolygon* DNMPolygon::Clone() const {
    auto* p = new DNMPolygon();
    for (int i = 0; i < GetVertexCount(); ++i) p->AddVertex(GetX(i), GetY(i));
    return p;
}

bool DNMPolygon::IsPointInsideRadius(float x, float y, float r) const {
    for (int i = 0; i < GetVertexCount(); ++i) {
        float vx = GetX(i), vy = GetY(i);
        // This is a square of side 2r, borders excluded, not a circle: with r = 5 around (0, 0)
        // the vertex (4, 4) counts, although it is about 5.66 away.
        if (vx > x - r && vx < x + r && vy > y - r && vy < y + r) return true;
    }
    return false;
}

bool DNMPolygon::IsPointInPolygon(float x, float y) const {
    int n = GetVertexCount();
    if (n == 0) return false;
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested too.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        float xi = GetX(i), yi = GetY(i), xj = GetX(j), yj = GetY(j);
        // Counts the edges crossed to the left of the point; an odd count means inside. For a
        // square from 0 to 10 and the point (5, 5), only the edge at x = 0 flips the flag. A
        // horizontal edge fails the height test first, so yj - yi is not 0 in the division.
        if (((yi < y && yj >= y) || (yj < y && yi >= y)) && xi + (y - yi) / (yj - yi) * (xj - xi) < x)
            inside = !inside;
    }
    return inside;
}

bool DNMPolygon::IsPolygonInPolygon(const DNMPolygon* other) const {
    if (!other) return false;
    for (int i = 0; i < GetVertexCount(); ++i)
        if (!other->IsPointInPolygon(GetX(i), GetY(i))) return false;
    // A polygon without vertices gets here too and counts as inside.
    return true;
}

bool DNMPolygon::IsPolygonColliding(const DNMPolygon* other) const {
    if (!other) return false;
    for (int i = 0; i < GetVertexCount(); ++i)
        if (other->IsPointInPolygon(GetX(i), GetY(i))) return true;
    // The second direction is needed when this polygon surrounds the other and has no vertex of
    // its own inside it.
    for (int i = 0; i < other->GetVertexCount(); ++i)
        if (IsPointInPolygon(other->GetX(i), other->GetY(i))) return true;
    return false;
}

void DNMPolygon::DrawPolygon() {
    if (!vertices_) return;
    GLUtils::DrawPolygon(vertices_, GetVertexCount(), 0, 0, 0, 1, false);
}

// Pointers are nulled as they are released, so the destructor can run this again after the owner
// has, and the vertex count then reads 0.
void DNMPolygon::Dealloc() {
    for (platform::Array** a : {&vertices_, &reference_}) {
        if (!*a) continue;
        (*a)->removeAllObjects();
        (*a)->release();
        *a = nullptr;
    }
    platform::safeRelease(origin_);
    origin_ = nullptr;
}

} // namespace dunmere

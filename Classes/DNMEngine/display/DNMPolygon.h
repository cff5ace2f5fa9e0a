#pragma once

#include "platform/Object.h"

namespace platform {
class Array;
}

namespace dunmere {

class DNMVector2;

// A polygon of any number of vertices that can be moved, mirrored, turned
// about an origin, tested for containing a point or another polygon, and
// drawn as an outline. It keeps the vertices before rotation too, so a turn
// always starts from them. The owner calls Dealloc before releasing it.
class DNMPolygon : public platform::Object {
public:
    DNMPolygon();
    ~DNMPolygon() override;

    void AddVertex(float x, float y);
    // Out-of-range indexes are ignored (getters return 0 or null).
    void RemoveVertex(int index);
    void SetX(int index, float x);
    void SetY(int index, float y);
    void Set(int index, float x, float y);
    float GetX(int index) const;
    float GetY(int index) const;
    DNMVector2* Get(int index) const;
    int GetVertexCount() const;

    void MoveX(float d);
    void MoveY(float d);
    void MovePosition(float dx, float dy);
    void FlipHorizontal();
    void FlipVertical();

    void SetOrigin(float x, float y);
    // The origin becomes the reference vertex of that index plus (dx, dy).
    void SetOrigin(int index, float dx, float dy);
    // Turns the reference vertices counter-clockwise about the origin.
    void RotatePolygon(float degrees);
    float GetRotation() const { return rotation_; }

    // A new polygon (one reference, the caller's) with the present vertices.
    DNMPolygon* Clone() const;

    // Some vertex strictly inside the square of half-side r about (x, y).
    bool IsPointInsideRadius(float x, float y, float r) const;
    // The even-odd test.
    bool IsPointInPolygon(float x, float y) const;
    bool IsPolygonInPolygon(const DNMPolygon* other) const;
    // By vertices only: crossing edges without a vertex inside do not collide.
    bool IsPolygonColliding(const DNMPolygon* other) const;

    // The outline in opaque black.
    void DrawPolygon();
    // Empties and releases both arrays and releases the origin.
    void Dealloc();

private:
    DNMVector2* vertexAt(platform::Array* a, int index) const;

    platform::Array* vertices_;
    platform::Array* reference_;
    DNMVector2* origin_;
    float rotation_ = 0;
};

} // namespace dunmere

#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {

// The engine's point object: a point that can be held in arrays and dictionaries.
class PointObject : public Object {
public:
    PointObject() = default;
    PointObject(float x_, float y_) : x(x_), y(y_) {}
    static PointObject* create(float x, float y);  // autoreleased

    Point point() const { return Point(x, y); }
    void setPoint(const Point& p) {
        x = p.x;
        y = p.y;
    }

    bool isEqual(const Object* other) const override;
    Object* copy() const override { return new PointObject(x, y); }

    float x = 0;
    float y = 0;
};

} // namespace platform

/*
 * Creates points owned by the current autorelease pool and compares them by exact coordinates,
 * without any tolerance.
 */
#include "platform/PointObject.h"

namespace platform {

PointObject* PointObject::create(float x, float y) {
    auto* p = new PointObject(x, y);
    p->autorelease();
    return p;
}

bool PointObject::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const PointObject*>(other);
    return o && o->x == x && o->y == y;
}

} // namespace platform

/*
 * Keeps a finger's current and previous surface locations, and converts them to GL coordinates
 * through the Director only when they are asked for.
 */
#include "platform/Touch.h"

#include "platform/Director.h"

namespace platform {

Point Touch::getLocation() const { return Director::shared().convertToGL(location_); }

Point Touch::getPreviousLocation() const { return Director::shared().convertToGL(previous_); }

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    previous_ = started_ ? location_ : Point(x, y);
    location_ = Point(x, y);
    started_ = true;
}

} // namespace platform

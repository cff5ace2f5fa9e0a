#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {

// One finger on the surface, from the moment it goes down until it lifts.
// Locations in view are in surface pixels with the origin at the top left,
// as the window system reports them.
class Touch : public Object {
public:
    Touch() = default;

    int getID() const { return id_; }
    Point getLocationInView() const { return location_; }
    Point getPreviousLocationInView() const { return previous_; }
    // The location with the origin at the bottom left (the director's GL view height).
    Point getLocation() const;
    Point getPreviousLocation() const;

    // Sets the id and a location; the previous location becomes the old one
    // (on the first call, the same as the new one).
    void setTouchInfo(int id, float x, float y);

private:
    int id_ = 0;
    bool started_ = false;
    Point location_;
    Point previous_;
};

// What the engine hands along with a touch set; it carries nothing here.
class Event : public Object {};

// The accelerometer reading handed to accelerometer handlers.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

} // namespace platform

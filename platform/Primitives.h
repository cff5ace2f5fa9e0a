#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace platform {

// The engine's immediate drawing of untextured shapes, in the current
// model-view and projection, with a one-colour program of its own
// (kProgramPositionUColor). Coordinates are in the projection's units
// (pixels of the surface with the director's projection). GL thread only.
class Primitives {
public:
    // (Re)initialises: the program and its uniform locations are looked up
    // again at the next draw (after the GL context was recreated).
    static void init();
    static void free();

    // The colour of the outline shapes and points.
    static void setColor(const Color4F& colour);
    static void setColor4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    static void setPointSize(float size);

    static void drawPoint(const Point& point);
    static void drawPoints(const Point* points, unsigned count);
    static void drawLine(const Point& from, const Point& to);
    // An open or closed outline through the points.
    static void drawPoly(const Point* points, unsigned count, bool closed);
    // A filled polygon (a triangle fan from the first point) in `fill`.
    static void drawSolidPoly(const Point* points, unsigned count, const Color4F& fill);
    // A circle outline from `angle` (radians) in `segments` pieces,
    // optionally with a line from the start back to the centre.
    static void drawCircle(const Point& centre, float radius, float angle, unsigned segments, bool lineToCenter);
    // The outline of the axis-aligned rectangle between two corners.
    static void drawRect(const Point& origin, const Point& destination);
    static void drawSolidRect(const Point& origin, const Point& destination, const Color4F& fill);
};

} // namespace platform

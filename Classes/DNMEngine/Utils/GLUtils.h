#pragma once

namespace platform {
class Array;
struct Rect;
}

namespace dunmere {

class DNMVector2;

// Immediate drawing of untextured shapes in the current model-view
// transform, and clipping of everything drawn to a rectangle (GL scissor).
// Colours are red, green, blue, alpha, each 0 to 1. GL thread only.
class GLUtils {
public:
    static void DrawPoint(int x, int y, float size, float r, float g, float b, float a);
    // The first `count` vectors of a contiguous array.
    static void DrawBatchedPoints(const DNMVector2* points, int count, float size, float r, float g, float b,
                                  float a);
    static void DrawLine(int x1, int y1, int x2, int y2, float r, float g, float b, float a, float width);
    // The first `count` points of an engine array of engine point objects or
    // DNMVector2 (only x and y are read); filled, or the closed outline.
    static void DrawPolygon(platform::Array* points, int count, float r, float g, float b, float a, bool filled);
    static void DrawCircle(float cx, float cy, float radius, float r, float g, float b, float a);

    // Clips drawing to a rectangle in logical points: the scissor box is the
    // rectangle times 2 on an HD display (times 8 on an iPad HD), truncated.
    static void EnableClippingInRect(float x, float y, float width, float height);
    static void EnableClippingInRect(const platform::Rect& rect);
    // Clips drawing to a rectangle given in surface pixels, as it is.
    static void EnableClippingInPixels(const platform::Rect& rect);
    static void DisableClipping();
};

} // namespace dunmere

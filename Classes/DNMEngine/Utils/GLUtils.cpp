/*
 * Draws simple shapes through the engine's primitives and controls the GL scissor box. A shape
 * function sets the colour, then hands its points over inside a PushedMatrix scope; the batched
 * points and the polygon are first copied into one shared scratch buffer. The clipping overloads
 * end in EnableClippingInPixels, and the box then applies to later drawing until DisableClipping.
 */
#include "DNMEngine/Utils/GLUtils.h"

#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/MatrixStack.h"
#include "platform/PointObject.h"
#include "platform/Primitives.h"

#include <GLES2/gl2.h>

#include <vector>

namespace dunmere {

namespace {

using platform::MatrixStack;
using platform::Primitives;

// The push and pop around each shape leave the caller's transform as it was.
struct PushedMatrix {
    PushedMatrix() {
        // Push acts on the stack of the current mode, so the mode is chosen first. The destructor
        // chooses it again, so that its pop hits the same stack whatever mode the drawing left;
        // afterwards the mode is ModelView, not the caller's.
        MatrixStack::setMode(platform::MatrixMode::ModelView);
        MatrixStack::push();
    }
    ~PushedMatrix() {
        MatrixStack::setMode(platform::MatrixMode::ModelView);
        MatrixStack::pop();
    }
};

// The points handed to the primitives, kept from call to call so that the
// shapes a frame draws allocate nothing once it has grown. GL thread only.
std::vector<platform::Point>& scratchPoints(std::size_t capacity) {
    // Callers share this one vector: a second call empties what the first one filled, so a
    // reference must be used up before the next shape. clear() keeps the capacity.
    static std::vector<platform::Point> points;
    points.clear();
    points.reserve(capacity);
    return points;
}

// A null or foreign object matches neither cast and answers false, leaving out untouched.
bool readPoint(platform::Object* o, platform::Point& out) {
    if (auto* p = dynamic_cast<platform::PointObject*>(o)) {
        out = p->point();
        return true;
    }
    if (auto* v = dynamic_cast<DNMVector2*>(o)) {
        out = platform::Point(v->x, v->y);
        return true;
    }
    return false;
}

} // namespace

void GLUtils::DrawPoint(int x, int y, float size, float r, float g, float b, float a) {
    Primitives::setColor(platform::Color4F(r, g, b, a));
    Primitives::setPointSize(size);
    PushedMatrix m;
    Primitives::drawPoint(platform::Point(float(x), float(y)));
}

void GLUtils::DrawBatchedPoints(const DNMVector2* points, int count, float size, float r, float g, float b,
                                float a) {
    Primitives::setColor(platform::Color4F(r, g, b, a));
    Primitives::setPointSize(size);
    // Colour and point size are already set here, so they change even when nothing is drawn.
    if (!points || count <= 0) return;
    std::vector<platform::Point>& copy = scratchPoints(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) copy.emplace_back(points[i].x, points[i].y);
    PushedMatrix m;
    Primitives::drawPoints(copy.data(), unsigned(count));
}

void GLUtils::DrawLine(int x1, int y1, int x2, int y2, float r, float g, float b, float a, float width) {
    Primitives::setColor(platform::Color4F(r, g, b, a));
    PushedMatrix m;
    // The width is GL state and is not put back afterwards.
    glLineWidth(width);
    Primitives::drawLine(platform::Point(float(x1), float(y1)), platform::Point(float(x2), float(y2)));
}

void GLUtils::DrawPolygon(platform::Array* points, int count, float r, float g, float b, float a, bool filled) {
    platform::Color4F colour(r, g, b, a);
    Primitives::setColor(colour);
    if (!points || count <= 0) return;
    // count is only an upper limit: 10 asked of an array of 4 reads 4.
    std::size_t n = std::min<std::size_t>(std::size_t(count), points->count());
    std::vector<platform::Point>& copy = scratchPoints(n);
    for (std::size_t i = 0; i < n; ++i) {
        platform::Point p;
        // An element of another type is skipped, and the outline then joins its neighbours
        // directly; hence the drawing below uses copy.size(), not n.
        if (readPoint(points->objectAtIndex(i), p)) copy.push_back(p);
    }
    PushedMatrix m;
    if (filled) Primitives::drawSolidPoly(copy.data(), unsigned(copy.size()), colour);
    else Primitives::drawPoly(copy.data(), unsigned(copy.size()), true);
}

void GLUtils::DrawCircle(float cx, float cy, float radius, float r, float g, float b, float a) {
    Primitives::setColor(platform::Color4F(r, g, b, a));
    PushedMatrix m;
    Primitives::drawCircle(platform::Point(cx, cy), radius, 0, 360, false);
}

void GLUtils::EnableClippingInRect(float x, float y, float width, float height) {
    EngineUtils* u = EngineUtils::GetInstance();
    if (u->getIsHDDisplay()) {
        // The iPad factor replaces the 2 and counts only on an HD display: a rectangle (10, 5,
        // 100, 50) becomes (20, 10, 200, 100), or (80, 40, 800, 400).
        float factor = u->getIsIPadHD() ? 8.0f : 2.0f;
        x *= factor;
        y *= factor;
        width *= factor;
        height *= factor;
    }
    EnableClippingInPixels(platform::Rect(x, y, width, height));
}

void GLUtils::EnableClippingInRect(const platform::Rect& rect) {
    EnableClippingInRect(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void GLUtils::EnableClippingInPixels(const platform::Rect& rect) {
    // There is one scissor box, so a second call replaces the first and does not intersect with
    // it. GL measures the box from the lower-left corner of the surface.
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(rect.origin.x), GLint(rect.origin.y), GLsizei(rect.size.width), GLsizei(rect.size.height));
}

// Ends clipping altogether; an earlier rectangle does not come back.
void GLUtils::DisableClipping() { glDisable(GL_SCISSOR_TEST); }

} // namespace dunmere

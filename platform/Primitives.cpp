/*
 * Draws points, outlines and filled polygons with OpenGL ES straight from client memory. The shape
 * methods end in draw(), which has begin() set up the program, transform, colour and point size
 * and then issues a single draw call. The program, its uniform locations, the colour and the point
 * size live in one static state, so a setter affects the shapes drawn after it. init() forgets the
 * program and locations but keeps the colour and point size.
 */
#include "platform/Primitives.h"

#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

namespace platform {

// draw() passes a stride of 0, so padding or a further member in Point would misplace each vertex
// after the first.
static_assert(sizeof(Point) == 2 * sizeof(float), "points are handed to GL as float pairs");

namespace {

struct State {
    GLProgram* program = nullptr;  // owned by the program cache
    GLint colour = -1;
    GLint pointSize = -1;
    Color4F current{1, 1, 1, 1};
    float size = 1;
};

State& state() {
    static State s;
    return s;
}

// Uses the program with the current transform and the given colour, ready to
// draw positions from client memory. False when the program is unusable.
bool begin(const Color4F& colour) {
    State& s = state();
    // Looked up at the first draw and kept only if linked; after a failure the pointer stays null
    // and the next draw tries again.
    if (!s.program) {
        s.program = ProgramCache::shared().programForKey(kProgramPositionUColor);
        if (!s.program || !s.program->isLinked()) {
            s.program = nullptr;
            return false;
        }
        s.colour = s.program->uniformLocation("u_color");
        s.pointSize = s.program->uniformLocation("u_pointSize");
    }
    if (!s.program->isLinked()) return false;
    s.program->setUniformsForBuiltins();
    s.program->setUniform4f(s.colour, colour.r, colour.g, colour.b, colour.a);
    s.program->setUniform1f(s.pointSize, s.size);
    GLStateCache::enableVertexAttribs(kVertexAttribFlagPosition);
    // With a buffer bound, GL would take the client pointer as an offset into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void draw(GLenum mode, const Point* points, unsigned count, const Color4F& colour) {
    if (!points || count == 0 || !begin(colour)) return;
    // GL reads the points during glDrawArrays, so callers may pass local arrays.
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}

} // namespace

void Primitives::init() {
    State& s = state();
    s.program = nullptr;
    s.colour = s.pointSize = -1;
}

void Primitives::free() { init(); }

void Primitives::setColor(const Color4F& colour) { state().current = colour; }

void Primitives::setColor4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    state().current = Color4F(Color4B(r, g, b, a));
}

void Primitives::setPointSize(float size) { state().size = size; }

void Primitives::drawPoint(const Point& point) { draw(GL_POINTS, &point, 1, state().current); }

void Primitives::drawPoints(const Point* points, unsigned count) {
    draw(GL_POINTS, points, count, state().current);
}

void Primitives::drawLine(const Point& from, const Point& to) {
    const Point line[2] = {from, to};
    draw(GL_LINES, line, 2, state().current);
}

void Primitives::drawPoly(const Point* points, unsigned count, bool closed) {
    draw(closed ? GL_LINE_LOOP : GL_LINE_STRIP, points, count, state().current);
}

void Primitives::drawSolidPoly(const Point* points, unsigned count, const Color4F& fill) {
    // A fan fills convex outlines; with a concave one, triangles can cover ground outside the
    // edges.
    draw(GL_TRIANGLE_FAN, points, count, fill);
}

void Primitives::drawCircle(const Point& centre, float radius, float angle, unsigned segments, bool lineToCenter) {
    // Zero segments would make the step below infinite.
    if (segments == 0) return;
    std::vector<Point> v;
    v.reserve(segments + 2);
    const double step = 2 * M_PI / segments;
    // The end is included so that the strip returns to its start: 4 segments give 5 points, and
    // the optional centre is the sixth that the reserve allows for.
    for (unsigned i = 0; i <= segments; ++i) {
        double a = angle + step * i;
        v.emplace_back(float(centre.x + radius * std::cos(a)), float(centre.y + radius * std::sin(a)));
    }
    if (lineToCenter) v.push_back(centre);
    draw(GL_LINE_STRIP, v.data(), static_cast<unsigned>(v.size()), state().current);
}

void Primitives::drawRect(const Point& origin, const Point& destination) {
    // The corners go round the edge: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2). Any crossing
    // order would draw diagonals.
    const Point corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPoly(corners, 4, true);
}

void Primitives::drawSolidRect(const Point& origin, const Point& destination, const Color4F& fill) {
    const Point corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPoly(corners, 4, fill);
}

} // namespace platform

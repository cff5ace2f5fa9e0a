/*
 * Builds and multiplies column-major matrices and keeps one stack of them for model-view and one
 * for projection. Both stacks and the current mode are a single shared state, so a mode set by one
 * caller holds for the next. Translating, rotating and scaling each build a matrix and pass it to
 * multiply(), which replaces the top of the current stack. modelViewProjection() combines the two
 * tops whatever the mode.
 */
#include "platform/MatrixStack.h"

#include "platform/Log.h"

#include <cmath>
#include <vector>

namespace platform {

Mat4 Mat4::identity() {
    Mat4 r{};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r = identity();
    // Elements 12 to 14 are the fourth column, which transformPoint() adds after the linear part.
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

// The axis is normalised first, and a zero one returns early to avoid dividing by zero. For 90
// degrees about (0, 0, 1), c is 0 and s is 1 up to rounding, so m[0] = 0 and m[1] = 1: the point
// (1, 0, 0) goes to (0, 1, 0).
Mat4 Mat4::rotation(float degrees, float x, float y, float z) {
    double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (len == 0) return identity();
    double ux = x / len, uy = y / len, uz = z / len;
    double a = degrees * M_PI / 180.0;
    double c = std::cos(a), s = std::sin(a), t = 1 - c;
    Mat4 r = identity();
    r.m[0] = float(t * ux * ux + c);
    r.m[1] = float(t * ux * uy + s * uz);
    r.m[2] = float(t * ux * uz - s * uy);
    r.m[4] = float(t * ux * uy - s * uz);
    r.m[5] = float(t * uy * uy + c);
    r.m[6] = float(t * uy * uz + s * ux);
    r.m[8] = float(t * ux * uz + s * uy);
    r.m[9] = float(t * uy * uz - s * ux);
    r.m[10] = float(t * uz * uz + c);
    return r;
}

Mat4 Mat4::scaling(float x, float y, float z) {
    Mat4 r{};
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    r.m[15] = 1;
    return r;
}

// Maps the box to -1..1 on each axis. With left 0 and right 480, m[0] is 2/480 and m[12] is -1, so
// x = 0 gives -1 and x = 480 gives 1. Opposite bounds must differ, as their difference is a
// divisor.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r = identity();
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // The product is built in a separate matrix, so assigning it back to an operand, as multiply()
    // does, is fine.
    Mat4 r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

void Mat4::transformPoint(float& x, float& y, float& z) const {
    // All three results are computed before any is stored, since each needs the original x, y and
    // z.
    float nx = m[0] * x + m[4] * y + m[8] * z + m[12];
    float ny = m[1] * x + m[5] * y + m[9] * z + m[13];
    float nz = m[2] * x + m[6] * y + m[10] * z + m[14];
    x = nx;
    y = ny;
    z = nz;
}

namespace {

// Each stack starts with one identity and pop() never takes the last matrix, so back() is valid
// throughout.
struct Stacks {
    std::vector<Mat4> modelView{Mat4::identity()};
    std::vector<Mat4> projection{Mat4::identity()};
    MatrixMode mode = MatrixMode::ModelView;

    std::vector<Mat4>& of(MatrixMode m) { return m == MatrixMode::ModelView ? modelView : projection; }
    std::vector<Mat4>& current() { return of(mode); }
};

Stacks& stacks() {
    static Stacks s;
    return s;
}

} // namespace

void MatrixStack::setMode(MatrixMode mode) { stacks().mode = mode; }
MatrixMode MatrixStack::mode() { return stacks().mode; }

void MatrixStack::push() {
    auto& s = stacks().current();
    // The copy becomes the working matrix, and the matching pop() brings back the one beneath it
    // unchanged.
    s.push_back(s.back());
}

void MatrixStack::pop() {
    auto& s = stacks().current();
    if (s.size() <= 1) {
        logTag("MatrixStack", "pop of the last matrix refused");
        return;
    }
    s.pop_back();
}

void MatrixStack::loadIdentity() { stacks().current().back() = Mat4::identity(); }
void MatrixStack::load(const Mat4& matrix) { stacks().current().back() = matrix; }

void MatrixStack::multiply(const Mat4& matrix) {
    Mat4& top = stacks().current().back();
    // Order matters: after translating by 10 and scaling by 2 from identity, x = 3 becomes 3 * 2 +
    // 10 = 16, not 26.
    top = top * matrix;
}

void MatrixStack::translate(float x, float y, float z) { multiply(Mat4::translation(x, y, z)); }
void MatrixStack::rotate(float degrees, float x, float y, float z) { multiply(Mat4::rotation(degrees, x, y, z)); }
void MatrixStack::scale(float x, float y, float z) { multiply(Mat4::scaling(x, y, z)); }

// The reference points into a vector, so a later push or pop may invalidate it; copy the matrix to
// keep it.
const Mat4& MatrixStack::top(MatrixMode mode) { return stacks().of(mode).back(); }
std::size_t MatrixStack::depth(MatrixMode mode) { return stacks().of(mode).size(); }

Mat4 MatrixStack::modelViewProjection() {
    return stacks().projection.back() * stacks().modelView.back();
}

void MatrixStack::reset() {
    Stacks& s = stacks();
    s.modelView.assign(1, Mat4::identity());
    s.projection.assign(1, Mat4::identity());
    s.mode = MatrixMode::ModelView;
}

} // namespace platform

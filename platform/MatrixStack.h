#pragma once

#include <cstddef>

namespace platform {

// A 4 x 4 matrix in column-major order, as GL takes it.
struct Mat4 {
    float m[16];

    static Mat4 identity();
    static Mat4 translation(float x, float y, float z);
    // Rotation by `degrees` counter-clockwise about the axis (x, y, z), which
    // need not be of unit length; a zero axis gives the identity.
    static Mat4 rotation(float degrees, float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

    Mat4 operator*(const Mat4& o) const;
    // The point (x, y, z, 1) through this matrix, without the perspective divide.
    void transformPoint(float& x, float& y, float& z) const;
};

enum class MatrixMode { ModelView, Projection };

// The engine's two matrix stacks. Operations apply to the stack of the
// current mode and multiply on the right, so the last call applies first to a
// vertex. GL thread only.
class MatrixStack {
public:
    static void setMode(MatrixMode mode);
    static MatrixMode mode();

    static void push();
    // Popping the last matrix of a stack is refused (logged).
    static void pop();
    static void loadIdentity();
    static void load(const Mat4& matrix);
    static void multiply(const Mat4& matrix);
    static void translate(float x, float y, float z = 0);
    static void rotate(float degrees, float x, float y, float z);
    static void scale(float x, float y, float z = 1);

    static const Mat4& top(MatrixMode mode);
    static std::size_t depth(MatrixMode mode);
    // Projection x model-view: what a vertex shader's MVP uniform takes.
    static Mat4 modelViewProjection();

    // Both stacks back to one identity matrix, mode model-view.
    static void reset();
};

} // namespace platform

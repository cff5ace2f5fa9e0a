/*
 * Does float arithmetic on a 2D vector, mostly in place; Add, Subtract, Multiply and GetNormalized
 * return the vector itself, so calls can be chained. Whatever needs a direction goes through
 * DoNormalize, which divides by GetMagnitude and copes with a zero vector.
 */
#include "DNMEngine/core/DNMVector2.h"

#include <algorithm>
#include <cmath>

namespace dunmere {

namespace {
constexpr double kPi = 3.14159265;
}

DNMVector2::DNMVector2(int x_, int y_) : x(static_cast<float>(x_)), y(static_cast<float>(y_)) {}

void DNMVector2::CopyFromDNMVector2(const DNMVector2& v) {
    x = v.x;
    y = v.y;
}

float DNMVector2::GetMagnitude() const {
    float sum = x * x + y * y;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

void DNMVector2::DoNormalize() {
    float m = GetMagnitude();
    if (m == 0) m = 0.0001f;
    x /= m;
    y /= m;
}

void DNMVector2::SetMagnitude(float length) {
    DoNormalize();
    x *= length;
    y *= length;
}

DNMVector2& DNMVector2::GetNormalized() {
    DoNormalize();
    return *this;
}

float DNMVector2::Dot(const DNMVector2& v) const {
    return x * v.x + y * v.y;
}

DNMVector2& DNMVector2::Add(const DNMVector2& v) {
    x += v.x;
    y += v.y;
    return *this;
}

DNMVector2& DNMVector2::Subtract(const DNMVector2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

DNMVector2& DNMVector2::Multiply(float s) {
    x *= s;
    y *= s;
    return *this;
}

void DNMVector2::MoveVector(DNMVector2& p, const DNMVector2& target, float step) {
    DNMVector2 direction;
    // Works on a copy, so target stays unchanged. From (0, 0) towards (3, 4) with step 10, the
    // direction is (0.6, 0.8) and p ends at (6, 8), past the target.
    direction.CopyFromDNMVector2(target);
    direction.Subtract(p).DoNormalize();
    p.Add(direction.Multiply(step));
}

float DNMVector2::GetDistance(const DNMVector2& a, const DNMVector2& b) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

float DNMVector2::DotProduct(const DNMVector2& a, const DNMVector2& b) {
    return a.x * b.x + a.y * b.y;
}

void DNMVector2::MultiplyRotateMatrix(DNMVector2& v, float degrees) const {
    float theta = static_cast<float>(degrees / 180.0 * kPi);
    float c = std::cos(theta);
    float s = std::sin(theta);
    // Both results are computed before v is written, since ry still needs the old v.x.
    float rx = v.x * c - v.y * s;
    float ry = v.x * s + v.y * c;
    v.x = rx;
    v.y = ry;
}

void DNMVector2::RotateVector(float degrees) {
    MultiplyRotateMatrix(*this, degrees);
}

void DNMVector2::GetPointAtDistance(DNMVector2& out, const DNMVector2& direction, float distance) const {
    out.x = x + direction.x * distance;
    out.y = y + direction.y * distance;
}

float DNMVector2::GetRotation(DNMVector2& v) {
    DoNormalize();
    v.DoNormalize();
    // Rounding can push the dot product of two unit vectors just past +-1,
    // where acos has no value.
    double cosine = std::clamp(static_cast<double>(Dot(v)), -1.0, 1.0);
    float a = static_cast<float>(std::round(std::acos(cosine) * 180.0 / kPi));
    // acos gives 0 to 180; vectors on opposite sides of the x axis take the rest of the circle:
    // (1, 0) against (0, -1) gives 90, returned as 270.
    if ((y >= 0 && v.y < 0) || (y <= 0 && v.y > 0)) return 360 - a;
    return a;
}

} // namespace dunmere

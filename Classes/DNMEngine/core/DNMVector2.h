#pragma once

#include "platform/Object.h"

namespace dunmere {

// A 2D vector object. Its two fields are read directly; they are set through
// SetX and SetY. Operations that "return this" change the vector in place.
class DNMVector2 : public platform::Object {
public:
    DNMVector2() = default;
    DNMVector2(int x, int y);

    void SetX(float value) { x = value; }
    void SetY(float value) { y = value; }
    void CopyFromDNMVector2(const DNMVector2& v);

    float GetMagnitude() const;
    // A zero vector stays zero.
    void DoNormalize();
    void SetMagnitude(float length);
    // Normalises this vector in place and returns it.
    DNMVector2& GetNormalized();
    float Dot(const DNMVector2& v) const;
    DNMVector2& Add(const DNMVector2& v);
    DNMVector2& Subtract(const DNMVector2& v);
    DNMVector2& Multiply(float s);

    // p moves by step towards target (and can pass it); p equal to target stays.
    static void MoveVector(DNMVector2& p, const DNMVector2& target, float step);
    static float GetDistance(const DNMVector2& a, const DNMVector2& b);
    static float DotProduct(const DNMVector2& a, const DNMVector2& b);

    // Rotates v (not this vector) counter-clockwise by degrees.
    void MultiplyRotateMatrix(DNMVector2& v, float degrees) const;
    void RotateVector(float degrees);
    // out = this + direction * distance.
    void GetPointAtDistance(DNMVector2& out, const DNMVector2& direction, float distance) const;
    // Normalises this vector and v in place; the angle between them in whole
    // degrees, 0 ... 360, by the sides their y components lie on.
    float GetRotation(DNMVector2& v);

    float x = 0;
    float y = 0;
};

} // namespace dunmere

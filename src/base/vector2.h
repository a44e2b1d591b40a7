// A 2D vector of floats: screen and UI positions, map coordinates, joystick axes.
#pragma once

namespace kite::base {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr Vector2 operator+(Vector2 rhs) const { return {x + rhs.x, y + rhs.y}; }
    constexpr Vector2 operator-(Vector2 rhs) const { return {x - rhs.x, y - rhs.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+() const { return *this; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 rhs) { return *this = *this + rhs; }
    constexpr Vector2& operator-=(Vector2 rhs) { return *this = *this - rhs; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison of the components.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const;
    float SqrMagnitude() const;
    // Unit length in the same direction; a zero vector stays zero.
    Vector2 Normalized() const;

    static float Dot(Vector2 a, Vector2 b);
    static float Distance(Vector2 a, Vector2 b);
    // Unsigned angle in degrees, 0..180; 0 when either vector has zero length.
    static float Angle(Vector2 from, Vector2 to);
    // Angle() with a sign: positive when from turns counter-clockwise (from +x toward +y) onto to.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Interpolates with t clamped to 0..1.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace kite::base

// A 3D vector of floats: world positions and directions (metres; x east, y up, z north).
#pragma once

#include <string>

namespace kite::base {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr Vector3 operator+(Vector3 rhs) const { return {x + rhs.x, y + rhs.y, z + rhs.z}; }
    constexpr Vector3 operator-(Vector3 rhs) const { return {x - rhs.x, y - rhs.y, z - rhs.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+() const { return *this; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 rhs) { return *this = *this + rhs; }
    constexpr Vector3& operator-=(Vector3 rhs) { return *this = *this - rhs; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison of the components.
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const;
    float SqrMagnitude() const;
    // Unit length in the same direction; a zero vector stays zero.
    Vector3 Normalized() const;
    // True when no component is infinite or NaN.
    bool IsFinite() const;
    // "(x, y, z)" in the game's number format, for log lines.
    std::string ToString() const;

    static float Dot(Vector3 a, Vector3 b);
    // The right-hand formula on components: Cross(Right, Up) == Forward in this world's axes.
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    // Interpolates with t clamped to 0..1.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Component-wise product.
    static Vector3 Scale(Vector3 a, Vector3 b);
    // Unsigned angle in degrees, 0..180; 0 when either vector has zero length.
    static float Angle(Vector3 from, Vector3 to);
    // Steps current toward target by at most maxDistance along the straight line, never overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    // The part of v lying in the plane with the given normal (which need not be unit); v itself for a zero normal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace kite::base

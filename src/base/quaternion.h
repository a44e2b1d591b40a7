// A rotation as a unit quaternion (x, y, z, w), with the world's Euler-angle convention.
#pragma once

#include "base/vector3.h"

namespace kite::base {

// Euler(x, y, z) turns about z, then x, then y (R = Ry * Rx * Rz) with the usual right-hand axis matrices:
// a heading of y degrees turns forward (0, 0, 1) to (sin y, 0, cos y), clockwise seen from above. An object's
// forward is q * (0, 0, 1), its right q * (1, 0, 0) and its up q * (0, 1, 0); q * Euler(a) turns it by a about
// its own axes.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Angles in degrees, applied about z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);
    // The axis need not be unit length; a zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Turns local +z onto forward and local +y as close to up as forward allows. A zero forward gives the identity;
    // an up that is zero or parallel to forward gives the shortest turn from +z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest turn of from's direction onto to's; the identity when either is zero. Opposite directions turn
    // 180 degrees about the axis closest to world up (world right when they lie along up).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Degrees that give back this rotation through Euler(), each in [0, 360), with x in [0, 90] or [270, 360). At the
    // poles (x = 90 or 270) only y - z or y + z is defined; z is then read as 0.
    Vector3 EulerAngles() const;

    // The rotation that applies rhs first, then this.
    Quaternion operator*(Quaternion rhs) const;
    // Rotates v; this must be a unit quaternion.
    Vector3 operator*(Vector3 v) const;

    // The reverse rotation (for a unit quaternion, its conjugate).
    Quaternion Inverse() const;
    // Unit length; a zero quaternion gives the identity.
    Quaternion Normalized() const;
    // True when no component is infinite or NaN.
    bool IsFinite() const;

    static float Dot(Quaternion a, Quaternion b);
    // Degrees, 0..180, of the turn that takes rotation a to rotation b.
    static float Angle(Quaternion a, Quaternion b);
    // Interpolates along the shorter arc at constant angular speed, t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegrees, never overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // Exact comparison of the components (q and -q, the same rotation, compare unequal).
    bool operator==(const Quaternion&) const = default;
};

}  // namespace kite::base

/*
 * Computes lengths, angles and blends of 2D vectors. Magnitudes and angles are worked out in
 * double and narrowed to float on return, while the squared length and dot product stay in float.
 * Distance builds on the magnitude, and the signed angle on the unsigned one.
 */
#include "base/vector2.h"

#include "base/mathf.h"

#include <cmath>

namespace kite::base {

float Vector2::Magnitude() const {
    // Summed in double so very small or very large vectors neither underflow nor overflow on the way.
    const double dx = x;
    const double dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float Vector2::SqrMagnitude() const {
    return x * x + y * y;
}

Vector2 Vector2::Normalized() const {
    const double dx = x;
    const double dy = y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN length also ends in the zero vector.
    if (!(length > 0.0)) {
        return Zero();
    }
    return {static_cast<float>(dx / length), static_cast<float>(dy / length)};
}

float Vector2::Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const double fx = from.x;
    const double fy = from.y;
    const double tx = to.x;
    const double ty = to.y;
    const double dot = fx * tx + fy * ty;
    const double lengths = std::sqrt((fx * fx + fy * fy) * (tx * tx + ty * ty));
    if (!(lengths > 0.0)) {
        return 0.0f;
    }
    double cosine = dot / lengths;
    // Rounding can push the quotient just outside -1..1, where acos returns NaN.
    cosine = cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine);
    return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float unsignedAngle = Angle(from, to);
    // Only the sign of the cross product matters: (1, 0) to (0, -1) gives -1, hence -90 degrees.
    // Opposite vectors give zero and read as +180.
    const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
    return cross < 0.0 ? -unsignedAngle : unsignedAngle;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    const float clamped = Clamp01(t);
    return {LerpUnclamped(a.x, b.x, clamped), LerpUnclamped(a.y, b.y, clamped)};
}

}  // namespace kite::base

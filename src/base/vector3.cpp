/*
 * Computes lengths, products, angles, blends and steps of 3D vectors. Magnitude, normalising and
 * the angle share one squared length taken in double; the public squared length, dot and cross
 * products stay in float. The clamped blend limits t and hands over to the unclamped one, which
 * works on each component.
 */
#include "base/vector3.h"

#include "base/format.h"
#include "base/mathf.h"

#include <cmath>

namespace kite::base {

namespace {

// Squared length in double, so very small or very large vectors neither underflow nor overflow on the way.
double SqrLength(Vector3 v) {
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    return x * x + y * y + z * z;
}

}  // namespace

float Vector3::Magnitude() const {
    return static_cast<float>(std::sqrt(SqrLength(*this)));
}

float Vector3::SqrMagnitude() const {
    return x * x + y * y + z * z;
}

Vector3 Vector3::Normalized() const {
    const double length = std::sqrt(SqrLength(*this));
    // The negated test sends a NaN length to the zero vector too, not just a zero one.
    if (!(length > 0.0)) {
        return Zero();
    }
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

bool Vector3::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

std::string Vector3::ToString() const {
    return "(" + FormatNumber(x) + ", " + FormatNumber(y) + ", " + FormatNumber(z) + ")";
}

float Vector3::Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    // The base:: prefix is needed because the member of the same name hides the scalar function.
    return {base::LerpUnclamped(a.x, b.x, t), base::LerpUnclamped(a.y, b.y, t), base::LerpUnclamped(a.z, b.z, t)};
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const double dot =
        static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y + static_cast<double>(from.z) * to.z;
    const double lengths = std::sqrt(SqrLength(from) * SqrLength(to));
    if (!(lengths > 0.0)) {
        return 0.0f;
    }
    double cosine = dot / lengths;
    // Keeps acos within its domain when rounding carries parallel vectors slightly past 1 or -1.
    cosine = cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine);
    return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 offset = target - current;
    const float distance = offset.Magnitude();
    // Returning target itself makes arrival exact. The zero test matters when maxDistance is
    // negative, as the division below would otherwise be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    // With 10 to go and a limit of 4, the offset is scaled by 0.4.
    return current + offset * (maxDistance / distance);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const float sqrLength = planeNormal.SqrMagnitude();
    if (!(sqrLength > 0.0f)) {
        return v;
    }
    // Dividing by the squared length cancels the normal's own length: for v (1, 2, 3) and normal
    // (0, 2, 0) the factor is 4 / 4, leaving (1, 0, 3).
    return v - planeNormal * (Dot(v, planeNormal) / sqrLength);
}

}  // namespace kite::base

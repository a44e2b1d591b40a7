#include "base/quaternion.h"

#include "base/mathf.h"

#include <algorithm>
#include <cmath>

namespace kite::base {

namespace {

constexpr double piD = 3.14159265358979323846;
constexpr double degToRadD = piD / 180.0;
constexpr double radToDegD = 180.0 / piD;

// The conversions work in double so that angles read back from float quaternions stay as exact as floats allow.
struct Quat {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

struct Vec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Quat ToDouble(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

Quaternion ToFloat(Quat q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

Vec ToDouble(Vector3 v) {
    return {v.x, v.y, v.z};
}

Quat Multiply(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double QuatDot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// A zero quaternion has no rotation to keep, so it becomes the identity.
Quat Normalize(Quat q) {
    const double length = std::sqrt(QuatDot(q, q));
    if (!(length > 0.0)) {
        return {};
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

double VecDot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec Scaled(Vec v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

Vec Minus(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Unit length, or all zeros when v has no direction.
Vec Normalize(Vec v) {
    const double length = std::sqrt(VecDot(v, v));
    if (!(length > 0.0)) {
        return {};
    }
    return Scaled(v, 1.0 / length);
}

bool IsZero(Vec v) {
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

Quat AxisAngle(Vec unitAxis, double radians) {
    const double s = std::sin(radians * 0.5);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5)};
}

// The quaternion of the rotation matrix whose columns are the images of the x, y and z axes.
Quat FromBasis(Vec right, Vec up, Vec forward) {
    const double m00 = right.x;
    const double m10 = right.y;
    const double m20 = right.z;
    const double m01 = up.x;
    const double m11 = up.y;
    const double m21 = up.z;
    const double m02 = forward.x;
    const double m12 = forward.y;
    const double m22 = forward.z;
    const double trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by the largest of the four candidates, which keeps the division well away from zero.
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quat FromTo(Vec from, Vec to) {
    const Vec a = Normalize(from);
    const Vec b = Normalize(to);
    if (IsZero(a) || IsZero(b)) {
        return {};
    }
    const double cosine = VecDot(a, b);
    if (cosine < -1.0 + 1e-12) {
        // Any axis at right angles works for a half turn; prefer the one nearest world up, so a reversed horizontal
        // direction turns like a heading change instead of flipping over.
        const Vec worldUp{0.0, 1.0, 0.0};
        Vec axis = Minus(worldUp, Scaled(a, VecDot(worldUp, a)));
        if (VecDot(axis, axis) < 1e-6) {
            const Vec worldRight{1.0, 0.0, 0.0};
            axis = Minus(worldRight, Scaled(a, VecDot(worldRight, a)));
        }
        const Vec unit = Normalize(axis);
        return {unit.x, unit.y, unit.z, 0.0};
    }
    const Vec axis = Cross(a, b);
    return Normalize({axis.x, axis.y, axis.z, 1.0 + cosine});
}

// Radians into degrees in [0, 360), with -0 and values that round up to 360 read as 0.
float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * radToDegD, 360.0);
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    const float wrapped = static_cast<float>(degrees);
    if (wrapped >= 360.0f || wrapped == 0.0f) {
        return 0.0f;
    }
    return wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const Quat qx = AxisAngle({1.0, 0.0, 0.0}, x * degToRadD);
    const Quat qy = AxisAngle({0.0, 1.0, 0.0}, y * degToRadD);
    const Quat qz = AxisAngle({0.0, 0.0, 1.0}, z * degToRadD);
    return ToFloat(Multiply(Multiply(qy, qx), qz));
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vec unit = Normalize(ToDouble(axis));
    if (IsZero(unit)) {
        return Identity();
    }
    return ToFloat(AxisAngle(unit, degrees * degToRadD));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vec f = Normalize(ToDouble(forward));
    if (IsZero(f)) {
        return Identity();
    }
    const Vec right = Cross(Normalize(ToDouble(up)), f);
    // Below this the up vector no longer fixes the roll to float precision.
    if (VecDot(right, right) < 1e-14) {
        return ToFloat(FromTo({0.0, 0.0, 1.0}, f));
    }
    const Vec r = Normalize(right);
    return ToFloat(FromBasis(r, Cross(f, r), f));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    return ToFloat(FromTo(ToDouble(from), ToDouble(to)));
}

Vector3 Quaternion::EulerAngles() const {
    const Quat q = Normalize(ToDouble(*this));
    // The matrix entries the read-back needs, from R = Ry * Rx * Rz.
    const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double r20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    // x = asin(-R[1][2]), taken as atan2 against cos x = |(R[1][0], R[1][1])|: the same angle, but exact near the
    // poles where asin loses half its digits, and never NaN when rounding pushes |R[1][2]| a hair past 1.
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double x = std::atan2(-r12, cosX);
    double y = 0.0;
    double z = 0.0;
    // At a pole only y - z (looking down) or y + z (looking up) is defined, so z reads as 0 and y takes the whole
    // turn. Float rounding leaves a rotation built at a pole about 1e-7 away from it; this margin catches that while
    // the rotation it gives differs from the true one by under 0.001 degrees.
    if (cosX < 1e-5) {
        y = std::atan2(-r20, r00);
    } else {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quaternion Quaternion::operator*(Quaternion rhs) const {
    return {w * rhs.x + x * rhs.w + y * rhs.z - z * rhs.y, w * rhs.y - x * rhs.z + y * rhs.w + z * rhs.x,
            w * rhs.z + x * rhs.y - y * rhs.x + z * rhs.w, w * rhs.w - x * rhs.x - y * rhs.y - z * rhs.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + w t + u x t with t = 2 u x v, where u is the vector part.
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Inverse() const {
    const Quat q = ToDouble(*this);
    const double sqrLength = QuatDot(q, q);
    if (!(sqrLength > 0.0)) {
        return Identity();
    }
    return ToFloat({-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength});
}

bool Quaternion::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Quaternion Quaternion::Normalized() const {
    return ToFloat(Normalize(ToDouble(*this)));
}

float Quaternion::Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The turn between them is conj(a) * b; its angle from atan2 stays accurate for tiny angles where acos of the
    // dot product would not, and needs neither input to be unit length.
    const Quat qa = ToDouble(a);
    const Quat difference = Multiply({-qa.x, -qa.y, -qa.z, qa.w}, ToDouble(b));
    const double sine =
        std::sqrt(difference.x * difference.x + difference.y * difference.y + difference.z * difference.z);
    return static_cast<float>(2.0 * std::atan2(sine, std::fabs(difference.w)) * radToDegD);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    const double s = Clamp01(t);
    const Quat qa = Normalize(ToDouble(a));
    Quat qb = Normalize(ToDouble(b));
    double cosine = QuatDot(qa, qb);
    // q and -q are the same rotation; going to the nearer one takes the shorter arc.
    if (cosine < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosine = -cosine;
    }
    double wa = 1.0 - s;
    double wb = s;
    // For nearly equal rotations the sine below vanishes; a normalised straight blend is then as good.
    if (cosine < 0.9999) {
        const double theta = std::acos(cosine);
        const double sine = std::sin(theta);
        wa = std::sin((1.0 - s) * theta) / sine;
        wb = std::sin(s * theta) / sine;
    }
    return ToFloat(
        Normalize({wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w}));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace kite::base

// Scalar helpers shared by the maths types and the game's scripts: clamping, interpolation, angle wrapping.
#pragma once

namespace kite::base {

inline constexpr float pi = 3.14159265358979f;
inline constexpr float deg2Rad = pi / 180.0f;
inline constexpr float rad2Deg = 180.0f / pi;

// Bounds must satisfy lo <= hi; a NaN value passes through unchanged.
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);

// Interpolates from a to b with t clamped to 0..1.
float Lerp(float a, float b, float t);
// The same without clamping t, so it extrapolates.
float LerpUnclamped(float a, float b, float t);
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float v);

// Steps current toward target by at most maxDelta and never overshoots; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

// Wraps t into [0, length); length must be positive.
float Repeat(float t, float length);

// Shortest signed difference b - a of two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

// 1 for zero and positive values, -1 for negative ones.
float Sign(float v);

// True when a and b differ by at most eps, the tolerance growing with the numbers once they exceed 1 in size,
// so large values are not held to a precision a float cannot give.
bool ApproximatelyEqual(float a, float b, float eps = 1e-5f);

}  // namespace kite::base

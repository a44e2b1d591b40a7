#include "base/mathf.h"

#include "base/assert.h"

#include <algorithm>
#include <cmath>

namespace kite::base {

float Clamp(float v, float lo, float hi) {
    KITE_ASSERT(lo <= hi);
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

int Clamp(int v, int lo, int hi) {
    KITE_ASSERT(lo <= hi);
    return std::min(std::max(v, lo), hi);
}

float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (std::fabs(difference) <= maxDelta) {
        return target;
    }
    return current + Sign(difference) * maxDelta;
}

float Repeat(float t, float length) {
    KITE_ASSERT(length > 0.0f);
    float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (a tiny negative t) or just below zero; both mean the start of the range.
    if (wrapped >= length || wrapped < 0.0f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

float DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

bool ApproximatelyEqual(float a, float b, float eps) {
    // Equal infinities would otherwise give inf - inf = NaN; an infinity is near nothing but itself.
    if (a == b) {
        return true;
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return false;
    }
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= eps * scale;
}

}  // namespace kite::base

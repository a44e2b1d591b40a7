/*
 * Blends two colours channel by channel, clamping t once so the unclamped helper cannot
 * extrapolate.
 */
#include "base/color.h"

#include "base/mathf.h"

namespace kite::base {

Color Color::Lerp(Color a, Color b, float t) {
    const float s = Clamp01(t);
    return {LerpUnclamped(a.r, b.r, s), LerpUnclamped(a.g, b.g, s), LerpUnclamped(a.b, b.b, s),
            LerpUnclamped(a.a, b.a, s)};
}

}  // namespace kite::base

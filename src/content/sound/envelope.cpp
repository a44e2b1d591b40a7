/*
 * Shapes a note's level from raised-cosine ramps and an exponential fall, computed afresh from t
 * with no stored state.
 */
#include "content/sound/envelope.h"

#include <algorithm>
#include <cmath>

namespace kite::content {

namespace {

constexpr double pi = 3.14159265358979323846;

double Ramp(double x) {
    return 0.5 - 0.5 * std::cos(pi * std::clamp(x, 0.0, 1.0));
}

double HeldLevel(const Envelope& envelope, double t) {
    // With t at least 0, an attack of 0 skips this branch and its division.
    if (t < envelope.attack) {
        return Ramp(t / envelope.attack);
    }
    if (envelope.decay <= 0.0) {
        return envelope.sustain;
    }
    const double fall = std::exp(-(t - envelope.attack) / envelope.decay);
    return envelope.sustain + (1.0 - envelope.sustain) * fall;
}

}  // namespace

float Envelope::At(double t, double held) const {
    if (t < 0.0) {
        return 0.0f;
    }
    if (t < held) {
        return static_cast<float>(HeldLevel(*this, t));
    }
    if (release <= 0.0 || t >= held + release) {
        return 0.0f;
    }
    // Fades from the level reached at held: let go halfway through the attack, the note falls from
    // 0.5, not 1.
    return static_cast<float>(HeldLevel(*this, held) * (1.0 - Ramp((t - held) / release)));
}

}  // namespace kite::content

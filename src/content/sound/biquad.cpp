/*
 * Turns a frequency and q into five normalised coefficients, then filters one sample per call.
 * Tune rewrites the coefficients and leaves z1_ and z2_ alone, while Process reads the
 * coefficients and updates that memory, so samples must be passed in order and each stream needs
 * its own Biquad.
 */
#include "content/sound/biquad.h"

#include <algorithm>
#include <cmath>

#include "base/assert.h"

namespace kite::content {

namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

Biquad::Biquad(FilterKind kind, double frequency, double q, int sampleRate) : kind_(kind), sampleRate_(sampleRate) {
    KITE_ASSERT(sampleRate > 0);
    Tune(frequency, q);
}

void Biquad::Tune(double frequency, double q) {
    // Kept clear of 0 and of the Nyquist frequency, where the formulas break down.
    const double rate = static_cast<double>(sampleRate_);
    // At 48000 samples a second the frequency is held between 10 and 21600 Hz.
    const double f = std::clamp(frequency, 10.0, rate * 0.45);
    const double w = 2.0 * pi * f / rate;
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    switch (kind_) {
        case FilterKind::Lowpass:
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = (1.0 - c) / 2.0;
            break;
        case FilterKind::Highpass:
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = (1.0 + c) / 2.0;
            break;
        case FilterKind::Bandpass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // alpha is positive over the clamped range, so a0 exceeds 1 and the divisions below cannot
    // fail.
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float input) {
    // Transposed direct form II: two state values, well behaved under retuning.
    const double x = static_cast<double>(input);
    const double y = b0_ * x + z1_;
    // Uses the previous z2_, so it must run before the line that replaces it.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace kite::content

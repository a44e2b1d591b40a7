// A second-order filter (the audio cookbook's low-pass, high-pass and band-pass) that can be retuned while it
// runs, for sweeps.
#pragma once

namespace kite::content {

enum class FilterKind {
    Lowpass,
    Highpass,
    // Unity gain at the centre frequency.
    Bandpass,
};

class Biquad final {
public:
    Biquad(FilterKind kind, double frequency, double q, int sampleRate);

    // New coefficients; the filter's memory is kept, so a sweep has no seams.
    void Tune(double frequency, double q);
    float Process(float input);

private:
    FilterKind kind_ = FilterKind::Lowpass;
    int sampleRate_ = 0;
    double b0_ = 1.0;
    double b1_ = 0.0;
    double b2_ = 0.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double z1_ = 0.0;
    double z2_ = 0.0;
};

}  // namespace kite::content

// Measures of a sound for tests: loudness over windows, stretches of silence, the strongest frequency and the
// spectral centre of gravity.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/sound/pcm_sound.h"

namespace kite::content::probe {

inline constexpr double pi = 3.14159265358979323846;
// A 5 ms window quieter than -60 dB below full scale is silence.
inline constexpr double silenceWindow = 0.005;
inline constexpr double silenceLevel = 0.001;

inline double Sample(const PcmSound& sound, size_t i) {
    return static_cast<double>(sound.samples[i]) / 32768.0;
}

inline size_t IndexAt(const PcmSound& sound, double seconds) {
    return std::min(sound.samples.size(),
                    static_cast<size_t>(std::max(seconds, 0.0) * static_cast<double>(sound.sampleRate)));
}

// Root mean square, full scale 1, over [from, to) seconds.
inline double Rms(const PcmSound& sound, double from, double to) {
    const size_t a = IndexAt(sound, from);
    const size_t b = IndexAt(sound, to);
    if (b <= a) {
        return 0.0;
    }
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) {
        sum += Sample(sound, i) * Sample(sound, i);
    }
    return std::sqrt(sum / static_cast<double>(b - a));
}

inline double Decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-12));
}

inline double PeakLevel(const PcmSound& sound) {
    double peak = 0.0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        peak = std::max(peak, std::fabs(Sample(sound, i)));
    }
    return peak;
}

inline int FullScaleSamples(const PcmSound& sound) {
    return static_cast<int>(std::count_if(sound.samples.begin(), sound.samples.end(),
                                          [](int16_t s) { return s == INT16_MAX || s == INT16_MIN; }));
}

inline double Mean(const PcmSound& sound) {
    double sum = 0.0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        sum += Sample(sound, i);
    }
    return sound.samples.empty() ? 0.0 : sum / static_cast<double>(sound.samples.size());
}

// The longest stretch, in seconds, of consecutive silent windows.
inline double LongestSilence(const PcmSound& sound) {
    const double length = sound.Seconds();
    double longest = 0.0;
    double run = 0.0;
    for (double t = 0.0; t + silenceWindow <= length + 1e-9; t += silenceWindow) {
        if (Rms(sound, t, t + silenceWindow) < silenceLevel) {
            run += silenceWindow;
            longest = std::max(longest, run);
        } else {
            run = 0.0;
        }
    }
    return longest;
}

// The power of one frequency over [from, to) seconds (Goertzel), per sample.
inline double PowerAt(const PcmSound& sound, double frequency, double from, double to) {
    const size_t a = IndexAt(sound, from);
    const size_t b = IndexAt(sound, to);
    const double k = 2.0 * std::cos(2.0 * pi * frequency / static_cast<double>(sound.sampleRate));
    double s1 = 0.0;
    double s2 = 0.0;
    for (size_t i = a; i < b; ++i) {
        const double s = Sample(sound, i) + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double n = static_cast<double>(std::max<size_t>(b - a, 1));
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / (n * n);
}

// The strongest frequency between lo and hi Hz over [from, to) seconds, to within step Hz.
inline double StrongestFrequency(const PcmSound& sound, double lo, double hi, double from, double to,
                                 double step = 2.0) {
    double best = lo;
    double bestPower = -1.0;
    for (double f = lo; f <= hi; f += step) {
        const double power = PowerAt(sound, f, from, to);
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

// The power spectrum's centre of gravity in Hz, over the whole sound under a Hann window.
inline double SpectralCentroid(const PcmSound& sound) {
    size_t n = 1;
    while (n < sound.samples.size()) {
        n *= 2;
    }
    std::vector<std::complex<double>> x(n);
    const size_t count = sound.samples.size();
    for (size_t i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(count));
        x[i] = Sample(sound, i) * hann;
    }
    // Iterative radix-2 FFT.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * pi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = x[i + k];
                const std::complex<double> v = x[i + k + len / 2] * wk;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
    double weighted = 0.0;
    double total = 0.0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double power = std::norm(x[k]);
        const double frequency =
            static_cast<double>(k) * static_cast<double>(sound.sampleRate) / static_cast<double>(n);
        weighted += frequency * power;
        total += power;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

// Seconds from the start to the loudest sample.
inline double PeakTime(const PcmSound& sound) {
    size_t at = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        if (std::abs(sound.samples[i]) > std::abs(sound.samples[at])) {
            at = i;
        }
    }
    return static_cast<double>(at) / static_cast<double>(sound.sampleRate);
}

}  // namespace kite::content::probe

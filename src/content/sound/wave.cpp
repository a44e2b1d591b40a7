/*
 * Gathers notes into one buffer of floats and turns the result into 16-bit sound. Times in seconds
 * become sample indices through IndexAt, so mixing and fading round alike. Sums may pass ±1 while
 * mixing and are held back only in ToPcm, so NormalisePeak or Scale has to come before it if loud
 * peaks are not to be flattened.
 */
#include "content/sound/wave.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/assert.h"

namespace kite::content {

namespace {

constexpr double pi = 3.14159265358979323846;

// A raised-cosine ramp from 0 at x = 0 to 1 at x = 1: no corner at either end, so no click.
float Ramp(double x) {
    // Beyond either end the ramp stays at 0 or 1; unclamped, the cosine would turn back.
    const double clamped = std::clamp(x, 0.0, 1.0);
    return static_cast<float>(0.5 - 0.5 * std::cos(pi * clamped));
}

}  // namespace

Wave::Wave(int sampleRate, size_t size) : sampleRate_(sampleRate), samples_(size, 0.0f) {
    KITE_ASSERT(sampleRate > 0);
}

Wave Wave::Silence(double seconds, int sampleRate) {
    // A negative length counts as zero, since casting a negative double to size_t is undefined.
    const double count = std::round(std::max(seconds, 0.0) * static_cast<double>(sampleRate));
    return Wave(sampleRate, static_cast<size_t>(count));
}

double Wave::Seconds() const {
    return static_cast<double>(samples_.size()) / static_cast<double>(sampleRate_);
}

size_t Wave::IndexAt(double seconds) const {
    return static_cast<size_t>(std::round(std::max(seconds, 0.0) * static_cast<double>(sampleRate_)));
}

void Wave::Mix(const Wave& other, double atSeconds, float gain) {
    KITE_ASSERT(other.sampleRate_ == sampleRate_);
    const size_t start = IndexAt(atSeconds);
    // Only ever grows, filling any gap before start with silence: 100 samples mixed in at index
    // 950 of 1000 make 1050.
    if (samples_.size() < start + other.Size()) {
        samples_.resize(start + other.Size(), 0.0f);
    }
    for (size_t i = 0; i < other.Size(); ++i) {
        samples_[start + i] += other.samples_[i] * gain;
    }
}

void Wave::MixWrapped(const Wave& other, double atSeconds, float gain) {
    KITE_ASSERT(other.sampleRate_ == sampleRate_);
    // Nothing to wrap round, and the modulo below would divide by zero.
    if (samples_.empty()) {
        return;
    }
    const size_t size = samples_.size();
    // The length stays fixed: in a wave of 1000 samples, a start at 2300 lands at 300, and a long
    // other may lap it several times.
    size_t at = IndexAt(atSeconds) % size;
    for (size_t i = 0; i < other.Size(); ++i) {
        samples_[at] += other.samples_[i] * gain;
        at = at + 1 == size ? 0 : at + 1;
    }
}

float Wave::Peak() const {
    float peak = 0.0f;
    for (const float sample : samples_) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

void Wave::Scale(float gain) {
    for (float& sample : samples_) {
        sample *= gain;
    }
}

void Wave::NormalisePeak(float peak) {
    const float current = Peak();
    if (current > 0.0f) {
        Scale(peak / current);
    }
}

void Wave::TrimTail(float level, double fadeSeconds) {
    size_t last = samples_.size();
    while (last > 0 && std::fabs(samples_[last - 1]) <= level) {
        --last;
    }
    const size_t fade = IndexAt(fadeSeconds);
    const size_t end = std::min(samples_.size(), last + fade);
    samples_.resize(end);
    // When less than a full fade follows the last loud sample, the fade reaches back over louder
    // ones.
    const size_t fadeStart = end > fade ? end - fade : 0;
    for (size_t i = fadeStart; i < end; ++i) {
        samples_[i] *= Ramp(static_cast<double>(end - i) / static_cast<double>(std::max<size_t>(fade, 1)));
    }
}

PcmSound Wave::ToPcm(std::string name) const {
    PcmSound sound;
    sound.name = std::move(name);
    sound.sampleRate = sampleRate_;
    sound.samples.reserve(samples_.size());
    for (const float sample : samples_) {
        // Clamped first, as int16_t holds no more; -1 becomes -32767, so both signs scale alike.
        const double scaled = std::round(static_cast<double>(std::clamp(sample, -1.0f, 1.0f)) * 32767.0);
        sound.samples.push_back(static_cast<int16_t>(scaled));
    }
    return sound;
}

}  // namespace kite::content

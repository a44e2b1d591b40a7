// A sound being synthesised: mono floating-point samples, full scale at ±1, that voices are mixed into.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "content/sound/pcm_sound.h"

namespace kite::content {

class Wave final {
public:
    explicit Wave(int sampleRate = soundSampleRate, size_t size = 0);
    static Wave Silence(double seconds, int sampleRate = soundSampleRate);

    int SampleRate() const { return sampleRate_; }
    size_t Size() const { return samples_.size(); }
    double Seconds() const;
    // The sample nearest to a time, which may lie past the end.
    size_t IndexAt(double seconds) const;

    float operator[](size_t index) const { return samples_[index]; }
    float& operator[](size_t index) { return samples_[index]; }
    const std::vector<float>& Samples() const { return samples_; }

    // Adds another wave from the given time on, scaled by gain, growing this one to hold it all. Both must share
    // the sample rate.
    void Mix(const Wave& other, double atSeconds, float gain = 1.0f);
    // Adds another wave from the given time on, its part past the end coming round to the beginning: how a loop
    // hears the tails of its last notes over its first.
    void MixWrapped(const Wave& other, double atSeconds, float gain = 1.0f);

    float Peak() const;
    void Scale(float gain);
    // Scales the wave so that its loudest sample reaches peak; a silent wave stays silent.
    void NormalisePeak(float peak);
    // Cuts the tail after the last sample louder than level, keeping fadeSeconds more that fade out to nothing, so
    // a clip ends when it is heard to end and never with a click.
    void TrimTail(float level, double fadeSeconds);

    // Rounds to 16 bits; samples beyond full scale are held at it.
    PcmSound ToPcm(std::string name) const;

private:
    int sampleRate_ = soundSampleRate;
    std::vector<float> samples_;
};

}  // namespace kite::content

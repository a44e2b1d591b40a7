/*
 * Adds reverberation to a wave sample by sample. Each input goes through all the combs side by
 * side, and their sum then passes through the all-passes one after another. The lines keep their
 * contents between calls, so samples must be fed in order and each sound needs its own Reverb.
 */
#include "content/sound/reverb.h"

#include <array>

namespace kite::content {

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so that their echoes do not pile up on each other.
constexpr std::array<int, 8> combLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> allpassLengths = {556, 441, 341, 225};
constexpr float allpassFeedback = 0.5f;
constexpr float inputGain = 0.015f;

size_t Scaled(int length, int sampleRate) {
    // Keeps the delay times at other rates: 1116 becomes 558 at 22050 Hz. At least 1, as Process
    // reads a slot from every line.
    const long scaled = static_cast<long>(length) * sampleRate / 44100;
    return static_cast<size_t>(scaled > 1 ? scaled : 1);
}

}  // namespace

// Room sizes 0 to 1 give a feedback of 0.7 to 0.98; it must stay below 1 for the echoes to die
// away.
Reverb::Reverb(const ReverbDef& def, int sampleRate) : def_(def), feedback_(0.7f + 0.28f * def.roomSize) {
    for (const int length : combLengths) {
        combs_.push_back(Line{std::vector<float>(Scaled(length, sampleRate), 0.0f)});
    }
    for (const int length : allpassLengths) {
        allpasses_.push_back(Line{std::vector<float>(Scaled(length, sampleRate), 0.0f)});
    }
}

float Reverb::Process(float input) {
    const float in = input * inputGain;
    float sum = 0.0f;
    for (Line& comb : combs_) {
        const float out = comb.buffer[comb.at];
        // A low-pass inside the loop, so the highs lose more on each trip round.
        comb.store = out * (1.0f - def_.damping) + comb.store * def_.damping;
        comb.buffer[comb.at] = in + comb.store * feedback_;
        comb.at = comb.at + 1 == comb.buffer.size() ? 0 : comb.at + 1;
        sum += out;
    }
    for (Line& allpass : allpasses_) {
        const float delayed = allpass.buffer[allpass.at];
        allpass.buffer[allpass.at] = sum + delayed * allpassFeedback;
        allpass.at = allpass.at + 1 == allpass.buffer.size() ? 0 : allpass.at + 1;
        sum = delayed - sum;
    }
    return sum;
}

Wave Reverb::Apply(const Wave& wave, const ReverbDef& def, bool loop) {
    Reverb reverb(def, wave.SampleRate());
    Wave out = wave;
    if (loop) {
        for (size_t i = 0; i < wave.Size(); ++i) {
            // The output is dropped; this pass only fills the lines.
            reverb.Process(wave[i]);
        }
    }
    for (size_t i = 0; i < wave.Size(); ++i) {
        out[i] += reverb.Process(wave[i]) * def.wet;
    }
    return out;
}

}  // namespace kite::content

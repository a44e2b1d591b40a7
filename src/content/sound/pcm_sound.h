// A finished sound: mono 16-bit samples at a sample rate, named for whoever plays it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kite::content {

// Every sound the game makes is synthesised at this rate, the one phones and desktop devices play natively.
inline constexpr int soundSampleRate = 44100;

struct PcmSound {
    std::string name;
    int sampleRate = soundSampleRate;
    std::vector<int16_t> samples;

    double Seconds() const;
};

// Writes the sound as a 16-bit mono PCM WAV file; false, with the file left absent or incomplete, when it cannot be
// written.
bool WriteWav(const PcmSound& sound, const std::string& file);

}  // namespace kite::content

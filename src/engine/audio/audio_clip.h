// A sound in memory: mono 16-bit samples at a sample rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kite::engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    double Duration() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(sampleRate) : 0.0;
    }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace kite::engine

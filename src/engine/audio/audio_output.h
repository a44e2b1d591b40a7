// Where audio sources are heard: the platform's device, or nothing in headless runs.
#pragma once

namespace kite::engine {

class AudioSource;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
};

}  // namespace kite::engine

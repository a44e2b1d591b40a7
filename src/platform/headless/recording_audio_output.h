// The audio device of headless runs: it plays nothing and writes down every play and stop (which object, which
// clip, in which frame, at what time, how loud, looping or not), and can tell what a player would hear now.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_output.h"

namespace kite::engine {
class AudioSource;
class FrameClock;
}  // namespace kite::engine

namespace kite::platform {

enum class AudioAction {
    Play,
    Stop,
};

struct AudioEvent {
    AudioAction action = AudioAction::Play;
    // The name of the source's object.
    std::string object;
    // The clip's name; empty when the source had none.
    std::string clip;
    // The frame counted by the engine's clock, and its time in seconds.
    int64_t frame = 0;
    double time = 0.0;
    bool loop = false;
    float volume = 1.0f;
};

class RecordingAudioOutput final : public engine::AudioOutput {
public:
    void Play(const engine::AudioSource& source) override;
    void Stop(const engine::AudioSource& source) override;

    const std::vector<AudioEvent>& Events() const { return events_; }
    // The plays of a clip, from any object or from one.
    std::vector<AudioEvent> PlaysOf(std::string_view clip) const;
    int Plays(std::string_view clip) const;
    int Plays(std::string_view object, std::string_view clip) const;

    // What is heard now, by the clock of the engine whose sources played here: the clips started and neither
    // stopped nor over (a looping one is never over), as "object clip", in the order they were started.
    std::vector<std::string> Sounding() const;
    bool IsSounding(std::string_view clip) const;

    // Forgets the events; what is sounding stays known.
    void Clear() { events_.clear(); }

private:
    struct Voice {
        // Only compared, never followed: the source may be gone by the time the voice is looked at.
        const engine::AudioSource* source = nullptr;
        std::string object;
        std::string clip;
        int64_t startMicros = 0;
        int64_t lengthMicros = 0;
        bool loop = false;
    };

    AudioEvent Record(AudioAction action, const engine::AudioSource& source);
    void Forget(const engine::AudioSource& source);
    bool Heard(const Voice& voice) const;

    // The clock of the engine the sources play in, taken from the first of them; the output lives no longer than
    // that engine.
    const engine::FrameClock* clock_ = nullptr;
    std::vector<AudioEvent> events_;
    std::vector<Voice> voices_;
};

}  // namespace kite::platform

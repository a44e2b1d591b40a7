// Plays one clip on its object. It counts as playing until the clip's length has passed, device or not,
// so headless runs see the same answers as a phone.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace kite::engine {

struct AudioSourceDef {
    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;
};

class AudioSource final : public Component {
public:
    explicit AudioSource(AudioSourceDef def = {}) : def_(std::move(def)) {}
    ~AudioSource() override;

    const AudioClipRef& Clip() const { return def_.clip; }
    void SetClip(AudioClipRef clip);
    bool Loop() const { return def_.loop; }
    float Volume() const { return def_.volume; }
    // 0 (silent) to 1 (the clip as made), held to that range; heard from the next Play on.
    void SetVolume(float volume);

    // Starts the clip from its beginning, also when it is already playing; without a clip it does nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    AudioSourceDef def_;
    bool started_ = false;
    int64_t startMicros_ = 0;
};

}  // namespace kite::engine

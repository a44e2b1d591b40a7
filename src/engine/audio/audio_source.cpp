/*
 * Tracks whether a source is playing by the engine's clock, and passes starts and stops to the
 * audio output when there is one. Play notes the start time and IsPlaying compares the time since
 * then with the clip's length. A clip that runs out leaves started_ set until Stop.
 */
#include "engine/audio/audio_source.h"

#include <utility>

#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace kite::engine {

AudioSource::~AudioSource() {
    // The output was handed a reference to this source, so it is told to stop before the source
    // goes away.
    if (started_) {
        if (AudioOutput* output = GetEngine().Audio()) {
            output->Stop(*this);
        }
    }
}

void AudioSource::SetClip(AudioClipRef clip) {
    // Stops first, while the old clip is still held.
    Stop();
    def_.clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // Written so that NaN, which fails every comparison, ends up silent.
    def_.volume = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

void AudioSource::Play() {
    if (def_.clip == nullptr) {
        return;
    }
    started_ = true;
    startMicros_ = GetEngine().Clock().TimeMicros();
    if (AudioOutput* output = GetEngine().Audio()) {
        output->Play(*this);
    }
}

void AudioSource::Stop() {
    if (!started_) {
        return;
    }
    started_ = false;
    if (AudioOutput* output = GetEngine().Audio()) {
        output->Stop(*this);
    }
}

bool AudioSource::IsPlaying() const {
    if (!started_ || def_.clip == nullptr) {
        return false;
    }
    if (def_.loop) {
        return true;
    }
    // A clip of 22050 samples at 44100 Hz lasts 0.5 s: it is playing after 400000 microseconds and
    // no longer at 500000.
    const double elapsed = static_cast<double>(GetEngine().Clock().TimeMicros() - startMicros_) / 1e6;
    return elapsed < def_.clip->Duration();
}

}  // namespace kite::engine

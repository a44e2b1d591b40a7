/*
 * Keeps two records: events_, the history of plays and stops, and voices_, at most one started
 * clip for each source. Play and Stop both go through Record, which also sets clock_, so it must
 * run before Play reads the start time. Sounding and IsSounding filter the voices through Heard,
 * so a clip that has run out falls silent without a Stop.
 */
#include "platform/headless/recording_audio_output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/frame_clock.h"

namespace kite::platform {

AudioEvent RecordingAudioOutput::Record(AudioAction action, const engine::AudioSource& source) {
    // Set at every event, so later queries use the clock of the source heard from last.
    clock_ = &source.GetEngine().Clock();
    AudioEvent event;
    event.action = action;
    event.object = source.GetGameObject().Name();
    event.clip = source.Clip() != nullptr ? source.Clip()->name : std::string();
    event.frame = clock_->FrameCount();
    event.time = clock_->Time();
    event.loop = source.Loop();
    event.volume = source.Volume();
    events_.push_back(event);
    return event;
}

void RecordingAudioOutput::Forget(const engine::AudioSource& source) {
    // Keeps the remaining voices in order, which Sounding relies on; a source played again moves
    // to the end.
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& voice) { return voice.source == &source; }),
        voices_.end());
}

void RecordingAudioOutput::Play(const engine::AudioSource& source) {
    const AudioEvent event = Record(AudioAction::Play, source);
    // A source plays one clip at a time: playing again starts it over.
    Forget(source);
    Voice voice;
    voice.source = &source;
    voice.object = event.object;
    voice.clip = event.clip;
    voice.startMicros = clock_->TimeMicros();
    // Seconds become whole microseconds, so 1.5 gives 1500000. Without a clip the length is 0, and
    // such a voice is heard only if it loops.
    voice.lengthMicros =
        source.Clip() != nullptr ? static_cast<int64_t>(std::llround(source.Clip()->Duration() * 1e6)) : 0;
    voice.loop = event.loop;
    voices_.push_back(voice);
}

void RecordingAudioOutput::Stop(const engine::AudioSource& source) {
    // Recorded even when the source has no voice to remove.
    Record(AudioAction::Stop, source);
    Forget(source);
}

std::vector<AudioEvent> RecordingAudioOutput::PlaysOf(std::string_view clip) const {
    std::vector<AudioEvent> plays;
    for (const AudioEvent& event : events_) {
        if (event.action == AudioAction::Play && event.clip == clip) {
            plays.push_back(event);
        }
    }
    return plays;
}

int RecordingAudioOutput::Plays(std::string_view clip) const {
    return static_cast<int>(PlaysOf(clip).size());
}

int RecordingAudioOutput::Plays(std::string_view object, std::string_view clip) const {
    const std::vector<AudioEvent> plays = PlaysOf(clip);
    return static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [&](const AudioEvent& event) { return event.object == object; }));
}

bool RecordingAudioOutput::Heard(const Voice& voice) const {
    // Voices exist only once a source has played, and with it the clock.
    return voice.loop || clock_->TimeMicros() - voice.startMicros < voice.lengthMicros;
}

std::vector<std::string> RecordingAudioOutput::Sounding() const {
    std::vector<std::string> sounding;
    // Voices that have run out stay in the list and are merely skipped, until their source plays
    // or stops again.
    for (const Voice& voice : voices_) {
        if (Heard(voice)) {
            sounding.push_back(voice.object + " " + voice.clip);
        }
    }
    return sounding;
}

bool RecordingAudioOutput::IsSounding(std::string_view clip) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& voice) { return voice.clip == clip && Heard(voice); });
}

}  // namespace kite::platform

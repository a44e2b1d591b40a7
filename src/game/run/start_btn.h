// The start button: a 3-2-1 countdown on release, then the start signal, and the run begins.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"

namespace kite::engine {
class AudioSource;
class Text;
}  // namespace kite::engine

namespace kite::game {

class startBtn final : public engine::Behaviour {
public:
    // The countdown sound and the start signal.
    engine::AudioClipRef clip = nullptr;
    engine::AudioClipRef bClip = nullptr;
    // Shows the seconds left.
    engine::Text* st = nullptr;
    // The button's own audio source, found when it is created.
    engine::AudioSource* audio1 = nullptr;

    void OnCreate() override;
    void OnPress(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event) override;

    // Whether a countdown has ended and started the run.
    bool RunStarted() const { return runStarted_; }

private:
    engine::Routine instObj();
    bool SoundOff() const;

    // A second release runs a second countdown beside the first; only the first to end starts the run, so a
    // pause taken between the two ends is not undone by the later one.
    bool runStarted_ = false;
};

}  // namespace kite::game

// The game's sounds as engine clips: synthesised once, then shared by every scene that plays them.
#pragma once

#include <array>
#include <vector>

#include "content/sound/ground_sound.h"
#include "content/sound/pcm_sound.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace kite::game {

using GroundSound = content::GroundSound;

// The variants of a step, ground by ground.
struct FootstepClips {
    std::array<std::vector<engine::AudioClipRef>, content::groundSoundCount> byGround;

    // Empty for a ground with no clips, or for a value that is no ground.
    const std::vector<engine::AudioClipRef>& For(GroundSound ground) const;
};

struct SoundClips {
    // The music is a background: below the signals, which must be heard over it.
    static constexpr float musicVolume = 0.6f;

    // The start button's two sounds.
    engine::AudioClipRef countdown = nullptr;
    engine::AudioClipRef startSignal = nullptr;
    // Every control's punching unit.
    engine::AudioClipRef punch = nullptr;
    engine::AudioClipRef finish = nullptr;
    // The main menu's sound button plays it, looping.
    engine::AudioClipRef menuMusic = nullptr;
    FootstepClips footsteps;

    // Synthesises every sound of the game: a fraction of a second in an optimised build, so done once at start.
    static SoundClips Synthesise();
    // The source the sound button needs: the music, looping, at its level.
    engine::AudioSourceDef MusicSource() const;
};

// Moves a synthesised sound into an engine clip of the same name.
engine::AudioClipRef ToClip(content::PcmSound sound);

}  // namespace kite::game

/*
 * Fills the game's set of clips from the synthesised sounds and hands out parts of it. Synthesise
 * passes each generated sound through ToClip, and the resulting clips are held by shared pointers.
 * Footsteps are filed by ground, which is how For finds them later.
 */
#include "game/state/sound_clips.h"

#include <memory>
#include <utility>

#include "content/sound/footstep_sounds.h"
#include "content/sound/menu_music.h"
#include "content/sound/signal_sounds.h"

namespace kite::game {

namespace {

// For returns a reference, so its empty answer needs a list that outlives the call.
const std::vector<engine::AudioClipRef> noClips;

}  // namespace

const std::vector<engine::AudioClipRef>& FootstepClips::For(GroundSound ground) const {
    const auto index = static_cast<size_t>(ground);
    // A negative ground becomes a huge unsigned index, so this one comparison rejects values off
    // either end.
    return index < byGround.size() ? byGround[index] : noClips;
}

engine::AudioClipRef ToClip(content::PcmSound sound) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(sound.name);
    clip->sampleRate = sound.sampleRate;
    clip->samples = std::move(sound.samples);
    return clip;
}

SoundClips SoundClips::Synthesise() {
    SoundClips clips;
    clips.countdown = ToClip(content::CountdownBeeps());
    clips.startSignal = ToClip(content::StartSignal());
    clips.punch = ToClip(content::PunchBeep());
    clips.finish = ToClip(content::FinishChime());
    clips.menuMusic = ToClip(content::MenuMusic());
    for (int g = 0; g < content::groundSoundCount; ++g) {
        for (int v = 0; v < content::footstepVariants; ++v) {
            // Variants are appended in ascending order, so a variant's number is also its position
            // in its ground's list.
            clips.footsteps.byGround[static_cast<size_t>(g)].push_back(
                ToClip(content::Footstep(static_cast<GroundSound>(g), v)));
        }
    }
    return clips;
}

engine::AudioSourceDef SoundClips::MusicSource() const {
    return engine::AudioSourceDef{menuMusic, true, musicVolume};
}

}  // namespace kite::game

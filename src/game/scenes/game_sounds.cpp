#include "game/scenes/game_sounds.h"

namespace kite::game {

const SoundClips& GameSounds::Get() {
    // Synthesis takes a noticeable moment, so it is done once per process, on first use.
    static const SoundClips clips = SoundClips::Synthesise();
    return clips;
}

}  // namespace kite::game

// The game's synthesised sounds, made the first time a scene asks for them and shared by every later scene.
#pragma once

#include "game/state/sound_clips.h"

namespace kite::game {

class GameSounds final {
public:
    GameSounds() = delete;
    static const SoundClips& Get();
};

}  // namespace kite::game

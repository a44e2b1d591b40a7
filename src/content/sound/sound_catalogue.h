// Every sound the game plays, synthesised: the course signals, the menu music and the footsteps of each ground.
#pragma once

#include <vector>

#include "content/sound/pcm_sound.h"

namespace kite::content {

// The signals and the music first, then the footsteps ground by ground, each ground's variants in order. Every
// call synthesises them afresh and gives the same samples.
std::vector<PcmSound> AllSounds();

}  // namespace kite::content

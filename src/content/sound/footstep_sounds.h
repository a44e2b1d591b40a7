// One footstep of a runner on each kind of ground, in a few variants so that a run does not sound like a machine.
#pragma once

#include <string>

#include "content/sound/ground_sound.h"
#include "content/sound/pcm_sound.h"

namespace kite::content {

inline constexpr int footstepVariants = 4;

// "step_" + the ground's name + "_" + variant + 1.
std::string FootstepName(GroundSound ground, int variant);

// Variant 0 .. footstepVariants - 1 of a step on the ground; others are taken modulo the count.
PcmSound Footstep(GroundSound ground, int variant);

}  // namespace kite::content

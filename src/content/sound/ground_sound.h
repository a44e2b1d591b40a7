// The grounds that footsteps are heard on, and which of them each class of the generated terrain sounds like.
#pragma once

#include <cstdint>
#include <string_view>

#include "content/world/ground_class.h"

namespace kite::content {

enum class GroundSound : uint8_t {
    // Needles, leaves and twigs under the trees.
    ForestFloor,
    // Trodden earth and grit: paths and roads.
    Path,
    // Wet moss and water.
    Marsh,
    // Meadow grass in the open.
    OpenGrass,
};

inline constexpr int groundSoundCount = 4;

std::string_view GroundSoundName(GroundSound ground);

// Every kind of forest, thick or thin, sounds like its floor; open land like grass; marsh and shallow water alike
// squelch; paths and roads are the firm ground.
GroundSound GroundSoundOf(GroundClass ground);

}  // namespace kite::content

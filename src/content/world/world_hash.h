// A fingerprint of a whole world: the same description gives the same world byte for byte, and so the same hash.
#pragma once

#include <cstdint>

#include "content/world/world.h"

namespace kite::content {

// FNV-1a over every height, class, feature and object, floats by their bits.
uint64_t WorldHash(const World& world);

}  // namespace kite::content

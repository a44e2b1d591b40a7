// The symbol trainer's terrain: a flat plain at about 3 m with one example of every feature, each standing at the
// viewpoint of its symbol card.
#pragma once

#include "content/world/world_description.h"

namespace kite::content {

WorldDescription DemonstrateWorld();

}  // namespace kite::content

// "Three hills": three distinct hills with spurs, re-entrants, saddles between them and cliffs on their flanks,
// over low, partly marshy valleys.
#pragma once

#include "content/world/world_description.h"

namespace kite::content {

WorldDescription ThreeHillsWorld();

}  // namespace kite::content

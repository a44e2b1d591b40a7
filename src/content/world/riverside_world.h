// "Riverside": a broad river valley with banks and terraces, side streams running in from the uplands on both sides,
// bridges and fords; the largest of the maps.
#pragma once

#include "content/world/world_description.h"

namespace kite::content {

WorldDescription RiversideWorld();

}  // namespace kite::content

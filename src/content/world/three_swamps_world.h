// "Three swamps": three large marsh basins with ponds, parted by low ridges that carry hills and rock outcrops.
#pragma once

#include "content/world/world_description.h"

namespace kite::content {

WorldDescription ThreeSwampsWorld();

}  // namespace kite::content

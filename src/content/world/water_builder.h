// Water, levelled last on the finished relief: ponds and lakes filled to just below their shores, stream beds cut so
// they fall all the way, and stream lines cut into parts a control can name.
#pragma once

#include <vector>

#include "content/world/feature_planner.h"
#include "content/world/heightfield.h"
#include "content/world/shape_math.h"
#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::content {

// The water level of a basin: a little below the lowest ground on its shore ring.
Pond FillBasin(const std::string& name, const Footprint& footprint, bool isLake, const Heightfield& heights);

// Lowers the ground wherever the stream's line crosses higher ground than it has already run through, into a valley
// whose floor the water follows downhill and whose sides rise gently to the ground either side; not for a river.
// Before the bed is cut.
void ShapeValley(const StreamDef& def, Heightfield& heights);

// Cuts the bed, in the stream's valley, and returns the stream with its water surface every few metres.
Stream CarveStream(const StreamDef& def, Heightfield& heights);

// The stream's line in parts of about 40 m, each a feature a control can stand at; rivers give none.
std::vector<PlannedFeature> StreamParts(const StreamDef& def);

}  // namespace kite::content

// The base relief of a world, before features: a tilted plane, noise, domes and ridges, valleys cut into them.
#pragma once

#include "content/world/heightfield.h"
#include "content/world/world_description.h"

namespace kite::content {

Heightfield BuildBaseRelief(const WorldDescription& description);

// The nearest point of a polyline whose points carry a value, with that value interpolated there.
struct ProfilePoint {
    float distance = 0.0f;
    float value = 0.0f;
};
ProfilePoint NearestOnProfile(const std::vector<ProfilePointDef>& points, base::Vector2 p);

}  // namespace kite::content

// Lays roads and paths over the ground classes, builds their bridges and fords, and finds where they meet.
#pragma once

#include <vector>

#include "content/world/ground_grid.h"
#include "content/world/heightfield.h"
#include "content/world/world.h"
#include "content/world/world_description.h"
#include "content/world/world_problem.h"

namespace kite::content {

float TrackWidth(TrackKind kind);

// A ford's raised bed reaches this far beyond the crossing's width on each side, falling back to the river's own bed
// at its far edge.
inline constexpr float fordShoulder = 3.0f;

// Paints the tracks' cells path or road. A track running into uncrossable water away from a declared bridge or ford is
// a problem; at a ford the river bed is raised so the water there is shallow enough to wade.
void LayTracks(const WorldDescription& description, Heightfield& heights, GroundGrid& ground,
               const std::vector<Pond>& ponds, const std::vector<Stream>& streams, World& world,
               std::vector<WorldProblem>& problems);

// Points where three or more arms of tracks meet: a track ending on another, or two crossing.
std::vector<base::Vector2> FindJunctions(const std::vector<Track>& tracks);

}  // namespace kite::content

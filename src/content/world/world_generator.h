// Turns a world description into a World, the same bit for bit wherever it runs: base relief, features stamped in,
// the ground corrected under the catalogue's positions, water levelled, ground classes, tracks, the mapped area's
// edge, objects, vegetation and speed zones.
#pragma once

#include <optional>
#include <vector>

#include "base/log.h"
#include "content/world/world.h"
#include "content/world/world_description.h"
#include "content/world/world_problem.h"

namespace kite::content {

struct WorldResult {
    // Empty when there are problems: a world that silently broke its description would be worse than none.
    std::optional<World> world;
    std::vector<WorldProblem> problems;
};

// Writes one developer-log line per problem when log is given.
WorldResult GenerateWorld(const WorldDescription& description, base::Log* log = nullptr);

// How many times GenerateWorld has been called in this process, whatever came of it: a world takes a noticeable
// fraction of a second, so whoever owns the worlds can check that each is made once.
int WorldGenerations();

// A catalogue position stands on a feature when it lies on the feature's outline grown by this much: a flag stands
// at the foot of its boulder, beside its tree.
inline constexpr float featureReach = 3.0f;
// Catalogue bounds must lie this far inside the generated ground on every side.
inline constexpr float boundsMargin = 30.0f;

}  // namespace kite::content

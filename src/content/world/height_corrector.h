// Brings the ground under every catalogue position into its band (at most 1.5 m below the position, never above it)
// with smooth corrections, so the features already stamped keep their shapes and no dents show.
#pragma once

#include <string>
#include <vector>

#include "base/vector2.h"
#include "content/world/heightfield.h"
#include "content/world/world_description.h"
#include "content/world/world_problem.h"

namespace kite::content {

// How far below a catalogue position the ground may lie.
inline constexpr float anchorGroundDepth = 1.5f;

// Catalogue positions that stand within a metre of one another share one constraint: the bands' overlap.
struct HeightConstraint {
    std::string names;
    base::Vector2 position;
    float lowest = 0.0f;
    float highest = 0.0f;
};

// Merges the anchors into constraints; anchors at one spot whose bands do not meet are a problem.
std::vector<HeightConstraint> MergeAnchors(const std::vector<CatalogueAnchor>& anchors,
                                           std::vector<WorldProblem>& problems);

// Corrects the heights: first with wide gentle bumps that carry the ground as a whole, then narrower ones for what
// is left. Each bump is a smooth polynomial falling to zero at its radius.
void CorrectHeights(const std::vector<HeightConstraint>& constraints, Heightfield& heights);

}  // namespace kite::content

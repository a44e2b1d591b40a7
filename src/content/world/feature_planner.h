// Decides where every feature of a description goes and how large it is, before anything is stamped: hand-placed
// features as given, scattered ones at random spots that suit them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/log.h"
#include "content/world/feature.h"
#include "content/world/feature_namer.h"
#include "content/world/heightfield.h"
#include "content/world/shape_math.h"
#include "content/world/world_description.h"
#include "content/world/world_problem.h"

namespace kite::content {

struct PlannedFeature {
    Symbol symbol = Symbol::Knoll;
    std::string name;
    Footprint footprint;
    float size = 0.0f;
    // Seeds the feature's own details, such as the boulders of a boulder field.
    uint32_t seed = 0;
};

class FeaturePlanner final {
public:
    // relief is the base relief, before any feature is stamped. Slopes are read from it with the hills added, hand-
    // placed ones from the start and scattered ones as they are placed: a spur on a hill's flank follows the hill.
    FeaturePlanner(const WorldDescription& description, const Heightfield& relief);

    // Hand-placed features first, in order, then each scatter's. A hand-placed feature off the map is a problem; a
    // scatter that finds fewer spots than asked writes a log line.
    std::vector<PlannedFeature> Plan(FeatureNamer& namer, std::vector<WorldProblem>& problems, base::Log* log);

private:
    PlannedFeature FromDef(const FeatureDef& def) const;
    void Scatter(const ScatterDef& scatter, std::vector<PlannedFeature>& planned, FeatureNamer& namer, base::Log* log);
    // Drops the scattered features (those after the first byHand) that lie in the control circle of a catalogue
    // position asking for a feature of their symbol: the circle shows that position's own feature alone.
    void LeaveCirclesTheirOwnFeature(std::vector<PlannedFeature>& planned, size_t byHand) const;
    // The ground's fall per metre around p, averaged over a few metres so the noise's ripples do not steer it.
    base::Vector2 Slope(base::Vector2 p) const;
    base::Vector2 AxisFromSlope(Symbol symbol, base::Vector2 p) const;
    bool InsideEdge(base::Vector2 p, float margin) const;
    bool FitsScatter(const PlannedFeature& candidate, const ScatterDef& scatter,
                     const std::vector<PlannedFeature>& planned) const;

    const WorldDescription& description_;
    Heightfield relief_;
};

}  // namespace kite::content

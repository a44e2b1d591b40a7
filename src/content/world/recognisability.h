// How well a runner standing at a control sees the feature it names: the side relief of a spur or re-entrant, the
// depth, walls and setting of a depression, a saddle's low point, a cliff's drop, a knoll's height, a boulder's or a
// distinctive tree's size against its surroundings, each held against the least a runner can read at a glance.
#pragma once

#include <string>
#include <vector>

#include "base/vector2.h"
#include "content/world/feature.h"
#include "content/world/world.h"

namespace kite::content {

// One measure of a feature and the bound it must keep: at least `bound`, or at most it when `atMost`.
struct FeatureMeasure {
    std::string what;
    float value = 0.0f;
    float bound = 0.0f;
    bool atMost = false;

    bool Passes() const { return atMost ? value <= bound : value >= bound; }
    // value over its bound (bound over value when atMost): below 1 fails, the lower the worse.
    float Margin() const;
    // "side relief 1.4 m, needs at least 2.0 m".
    std::string Text() const;
};

struct ControlSighting {
    base::Vector2 position;
    Symbol symbol = Symbol::Finish;
    // The feature the control stands on; empty when no feature of its symbol lies there.
    std::string feature;
    std::vector<FeatureMeasure> measures;

    bool Passes() const;
    // The measure with the lowest margin; null when the symbol has none (marshes, path junctions, ...).
    const FeatureMeasure* Worst() const;
    float Margin() const;
    // "spur 3 at (176.8, 241.2): side relief 1.4 m, needs at least 2.0 m".
    std::string Text() const;
};

// The least relief a runner reads as a spur or re-entrant across its width, and the rest of the thresholds.
inline constexpr float leastSideRelief = 2.0f;
inline constexpr float leastDepressionDepth = 1.5f;
inline constexpr float leastDepressionWall = 0.3f;
inline constexpr float steepestDepressionSetting = 0.25f;
inline constexpr float leastSaddleRise = 1.5f;
inline constexpr float leastSaddleFall = 1.0f;
inline constexpr float leastCliffDrop = 2.0f;
inline constexpr float leastKnollHeight = 1.0f;
inline constexpr float leastBoulderHeight = 1.0f;
// A distinctive tree stands taller than every tree around it, with no other tree this near.
inline constexpr float leastDistinctiveTreeLead = 1.0f;
inline constexpr float leastDistinctiveTreeOpening = 10.0f;

// What a runner at a control at p sees of the nearest feature of the symbol that covers p (a depression for a small
// depression).
ControlSighting SeeControl(const World& world, base::Vector2 p, Symbol symbol);

}  // namespace kite::content

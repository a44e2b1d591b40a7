/*
 * Gives symbols their printable names, folds a described symbol into the one its features are
 * registered under, and tests whether a ground point lies on a feature's outline.
 */
#include "content/world/feature.h"

#include "content/world/shape_math.h"

namespace kite::content {

std::string_view SymbolName(Symbol symbol) {
    switch (symbol) {
        case Symbol::Finish:
            return "finish";
        case Symbol::Boulder:
            return "boulder";
        case Symbol::Depression:
            return "depression";
        case Symbol::Hill:
            return "hill";
        case Symbol::ReEntrant:
            return "re-entrant";
        case Symbol::Spur:
            return "spur";
        case Symbol::Saddle:
            return "saddle";
        case Symbol::Terrace:
            return "terrace";
        case Symbol::Pit:
            return "pit";
        case Symbol::EarthBank:
            return "earth bank";
        case Symbol::Knoll:
            return "knoll";
        case Symbol::Cliff:
            return "cliff";
        case Symbol::BoulderField:
            return "boulder field";
        case Symbol::Marsh:
            return "marsh";
        case Symbol::Pond:
            return "pond";
        case Symbol::Stream:
            return "stream";
        case Symbol::DistinctiveTree:
            return "distinctive tree";
        case Symbol::Clearing:
            return "clearing";
        case Symbol::Thicket:
            return "thicket";
        case Symbol::Ruin:
            return "ruin";
        case Symbol::PathJunction:
            return "path junction";
        case Symbol::SmallDepression:
            return "small depression";
    }
    // The switch has no default label, so a compiler can warn when a new symbol lacks a name; this
    // line catches integers cast from outside the table.
    return "unknown";
}

// A control described as a small depression (21) thus matches features registered as depressions
// (2).
Symbol FeatureSymbolOf(Symbol described) {
    return described == Symbol::SmallDepression ? Symbol::Depression : described;
}

// p carries world x and z, so position.z fills the footprint's second coordinate and the height
// plays no part.
bool Feature::Covers(base::Vector2 p, float margin) const {
    Footprint footprint;
    footprint.centre = {position.x, position.z};
    footprint.axis = axis;
    footprint.halfLength = halfLength;
    footprint.halfWidth = halfWidth;
    return footprint.Contains(p, margin);
}

}  // namespace kite::content

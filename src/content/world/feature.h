// A terrain feature that a control can stand on, numbered as its control-description symbol.
#pragma once

#include <string>
#include <string_view>

#include "base/vector2.h"
#include "base/vector3.h"

namespace kite::content {

// The control-description symbols; each number is the picture "znaki/z" + n.
enum class Symbol : int {
    Finish = 0,
    Boulder = 1,
    Depression = 2,
    Hill = 3,
    ReEntrant = 4,
    Spur = 5,
    Saddle = 6,
    Terrace = 7,
    Pit = 8,
    EarthBank = 9,
    Knoll = 10,
    Cliff = 11,
    BoulderField = 12,
    Marsh = 13,
    Pond = 14,
    Stream = 15,
    DistinctiveTree = 16,
    Clearing = 17,
    Thicket = 18,
    Ruin = 19,
    PathJunction = 20,
    // A depression too small for a contour of its own, drawn on the map as a "U"; the ground registers it as a
    // depression.
    SmallDepression = 21,
};

// The symbols the ground registers features under; the small depression, after them, is described only.
inline constexpr int firstFeatureSymbol = 1;
inline constexpr int lastFeatureSymbol = 20;

// "boulder", "re-entrant", "path junction", ...; "finish" for 0 and "unknown" outside the table.
std::string_view SymbolName(Symbol symbol);

// The symbol the ground registers the feature a description symbol names under: a small depression is a depression
// whose map shows it as a "U"; every other symbol names its own features.
Symbol FeatureSymbolOf(Symbol described);

struct Feature {
    Symbol symbol = Symbol::Boulder;
    // The symbol's name and a number counting that symbol's features from 1: "boulder 12".
    std::string name;
    // The centre, on the ground.
    base::Vector3 position;
    // Unit direction (x, z) of the long axis: downhill for spurs, re-entrants and terraces' slopes, along the line for
    // cliffs, earth banks, streams and saddles' ridges.
    base::Vector2 axis{0.0f, 1.0f};
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
    // Height of a knoll, hill, spur, saddle, cliff, bank or boulder; depth of a depression, pit, re-entrant or pond.
    float size = 0.0f;

    // True when (x, z) lies on the feature's outline grown by margin metres.
    bool Covers(base::Vector2 p, float margin) const;
};

}  // namespace kite::content

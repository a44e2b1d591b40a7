// The brown line work of a map, as geometry: contours traced from the heightfield, index contours, form lines where
// the ground is too gentle for the contours to say much, slope ticks in depressions, and the landforms too small
// for a contour (dot knolls, small depressions, pits).
#pragma once

#include <cstdint>
#include <vector>

#include "base/vector2.h"
#include "content/world/world.h"

namespace kite::content {

enum class ReliefLineKind : uint8_t { Contour, IndexContour, FormLine };

struct ReliefLine {
    ReliefLineKind kind = ReliefLineKind::Contour;
    float level = 0.0f;
    // World (x, z), running with the higher ground on the right.
    std::vector<base::Vector2> points;
    bool closed = false;
};

enum class ReliefPointKind : uint8_t { Knoll, ElongatedKnoll, SmallDepression, Pit };

struct ReliefPoint {
    ReliefPointKind kind = ReliefPointKind::Knoll;
    base::Vector2 at;
    // The long axis of an elongated knoll; the others are drawn with north up.
    base::Vector2 axis{0.0f, 1.0f};
};

// A short line from a depression's contour pointing down into it.
struct SlopeTick {
    base::Vector2 at;
    base::Vector2 downhill{0.0f, -1.0f};
    ReliefLineKind kind = ReliefLineKind::Contour;
};

struct ReliefMap {
    float interval = 0.0f;
    std::vector<ReliefLine> lines;
    std::vector<ReliefPoint> points;
    std::vector<SlopeTick> ticks;
};

// 2.5 m where the ground of the mapped area is mostly gentle: where at its middle slope (half the land steeper, half
// gentler) 5 m contours would lie further apart than this, map millimetres, and say little of its shape. 5 m
// elsewhere, so that steep ground does not turn solid brown.
inline constexpr float gentleContourGapMm = 10.0f;
float ChooseContourInterval(const World& world);

// How far every line stays from a point symbol's centre, metres: the symbol's reach, the space kept and half the
// widest line. Lines are cut there, not bent round the symbol.
float PointSymbolClearance(ReliefPointKind kind);

ReliefMap BuildReliefMap(const World& world);

}  // namespace kite::content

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

// 2.5 m where the relief inside the mapped area spans less than this, 5 m above: enough contours to read gentle
// ground by, and not so many that steep ground turns solid brown.
inline constexpr float gentleReliefSpan = 40.0f;
float ChooseContourInterval(const World& world);

ReliefMap BuildReliefMap(const World& world);

}  // namespace kite::content

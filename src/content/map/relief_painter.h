// Draws a relief map's brown line work: contours, index contours, dashed form lines, slope ticks and the small
// landform symbols (dot and elongated knolls, small depressions, pits).
#pragma once

#include "content/map/map_pen.h"
#include "content/map/relief_map.h"

namespace kite::content {

void PaintRelief(const MapPen& pen, const ReliefMap& relief);

}  // namespace kite::content

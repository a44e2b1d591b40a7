// The foot of the map, below the mapped area: a scale bar in metres of ground and the contour interval, as every
// orienteering map carries them.
#pragma once

#include <string>
#include <vector>

#include "base/vector2.h"
#include "content/map/map_pen.h"

namespace kite::content {

// The scale bar's length in metres of ground, marked at its ends and its middle.
inline constexpr float scaleBarMetres = 100.0f;

// "Contour interval 2.5 m", "Contour interval 5 m".
std::string ContourIntervalNote(float interval);

// Draws the scale bar and the note in black on the paper below the mapped area's outline (world x, z).
void PaintMapFoot(const MapPen& pen, const std::vector<base::Vector2>& edge, float interval);

}  // namespace kite::content

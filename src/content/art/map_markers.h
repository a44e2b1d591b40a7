// Markers drawn over the map picture: the hand on the point last reached, and the runner's blinking position.
#pragma once

#include "content/art/raster.h"

namespace kite::content {

// The hand's fingertip, in pixels from the picture's centre (right and up), per handDesignSize pixels of picture.
// The map view places the marker's centre 110 and 80 screen pixels (on a 1920-pixel-wide screen) left of and below
// the point, so a hand picture shown handDesignSize pixels wide on such a screen touches the point with its finger.
inline constexpr int handDesignSize = 256;
inline constexpr double handTipRight = 110.0;
inline constexpr double handTipUp = 80.0;

// A white pointing hand outlined in dark ink, finger up and to the right; square, transparent around it.
Raster PaintHandMarker(int sizePx);

// A red dot in a white ring with a dark rim, centred on the picture, readable on every map colour.
Raster PaintPositionMarker(int sizePx);

}  // namespace kite::content

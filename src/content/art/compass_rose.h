// The run screen's compass: a dial with north up, which the run screen turns against the runner's heading.
#pragma once

#include "content/art/raster.h"

namespace kite::content {

// A square picture of sizePx pixels, transparent outside the dial; the dial's centre is the picture's centre, so
// turning the picture about its centre turns the rose.
Raster PaintCompassRose(int sizePx);

}  // namespace kite::content

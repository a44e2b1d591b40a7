// The pictures a course button takes on: locked, and finished in a fast time.
#pragma once

#include "content/art/raster.h"

namespace kite::content {

// A greyed tile with a padlock at its right end: the course opens once the one before it on the map is finished.
Raster PaintLockedCourse(int widthPx, int heightPx);

// A gold tile with a stopwatch at its right end: the course has been finished at the elite level in under ten minutes.
Raster PaintFastTimeMark(int widthPx, int heightPx);

}  // namespace kite::content

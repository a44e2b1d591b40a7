// The round buttons of the run screen and the menus: a white glyph on an orange disc.
#pragma once

#include "content/art/raster.h"

namespace kite::content {

enum class RunIcon { pause, play, reload, leave, soundOn, soundOff };

// A square picture of sizePx pixels, transparent around the button's disc and its shadow.
Raster PaintRunIcon(RunIcon icon, int sizePx);

}  // namespace kite::content

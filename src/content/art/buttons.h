// Button faces and backgrounds of the menus and the run screen.
#pragma once

#include "content/art/raster.h"

namespace kite::content {

// A green pill reading "START", transparent around it and its shadow.
Raster PaintStartButton(int widthPx, int heightPx);

// A white rounded card with a grey edge and a soft shadow, on which a symbol card's picture and name sit.
Raster PaintCardBackground(int widthPx, int heightPx);

// An orange rounded button face without a label; the label is the button's own text.
Raster PaintButtonBackground(int widthPx, int heightPx);

// A settings option's face: orange inside a white frame when it is the chosen one, dark forest green with a pale
// edge otherwise; the label is the button's own text.
Raster PaintOptionButton(int widthPx, int heightPx, bool chosen);

// A slider's track: a white pill across the picture's width, a third of its height, to be tinted; transparent round
// it.
Raster PaintSliderTrack(int widthPx, int heightPx);

// A slider's knob: a white disc in an orange ring with a soft shadow.
Raster PaintSliderKnob(int sizePx);

}  // namespace kite::content

// The control-description symbols of the game's courses, drawn as vectors in the style of IOF description sheets.
#pragma once

#include "content/art/cairo_types.h"
#include "content/art/raster.h"

namespace kite::content {

// Symbols 0 (the finish) to 21; which feature each number is, is content::Symbol.
inline constexpr int symbolCount = 22;

bool IsSymbolNumber(int number);

// Draws symbol `number` in black into the square of sizePx pixels at the context's origin, without background.
void DrawSymbol(cairo_t* context, int number, double sizePx);

// A square picture of sizePx pixels: a white description cell with a thin black frame and the symbol in black, as
// on a printed sheet, so it reads the same over any part of the view.
Raster PaintSymbol(int number, int sizePx);

}  // namespace kite::content

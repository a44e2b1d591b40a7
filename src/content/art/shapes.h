// Small drawing helpers the game's pictures share.
#pragma once

#include "base/color.h"
#include "content/art/cairo_types.h"

namespace kite::content {

void SetSource(cairo_t* context, base::Color color);

// Adds a closed rectangle with corners rounded by `radius` (clamped to half the shorter side) to the path.
void RoundedRectanglePath(cairo_t* context, double x, double y, double width, double height, double radius);

// Adds a closed circle to the path.
void CirclePath(cairo_t* context, double x, double y, double radius);

// A soft shadow under a rounded rectangle: a few widening, fading layers offset downwards.
void RoundedShadow(cairo_t* context, double x, double y, double width, double height, double radius, double blur);

}  // namespace kite::content

// The small variation that keeps the ground and what stands on it from looking painted: a stable hash of a sample
// and a colour made lighter or darker by it.
#pragma once

#include <cstdint>

#include "base/color.h"

namespace kite::content {

// A value in 0..1 for sample (i, j), the same every time; each salt gives an independent one.
float SurfaceGrain(int i, int j, uint32_t salt);

// The colour with its red, green and blue times factor, each kept in 0..1; alpha as it was.
base::Color ScaledColor(base::Color color, float factor);

}  // namespace kite::content

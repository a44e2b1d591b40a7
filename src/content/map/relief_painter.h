// Draws a relief map's brown line work: contours, index contours, dashed form lines, slope ticks and the small
// landform symbols (dot and elongated knolls, small depressions, pits).
#pragma once

#include "content/map/map_pen.h"
#include "content/map/relief_map.h"

namespace kite::content {

// The dash pattern of one form line, map millimetres: the standard dash and gap stretched or shrunk a little so that
// a whole number of them fits the line. An open line starts and ends on a whole dash; a ring gets at least two gaps,
// evenly spread, so a small one never reads as an open "C".
struct FormLineDashes {
    double dashMm = 0.0;
    double gapMm = 0.0;
    int gaps = 0;
};
FormLineDashes FitFormLineDashes(double lengthMm, bool closed);

void PaintRelief(const MapPen& pen, const ReliefMap& relief);

}  // namespace kite::content

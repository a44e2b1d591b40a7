#include "content/map/map_foot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/art/text_painter.h"
#include "content/map/map_style.h"

namespace kite::content {

namespace {

namespace style = map_style;

// Map millimetres: the inked height of the foot's text, the bar's line and its ticks, and how far below the mapped
// area's lowest point the labels and the bar sit.
constexpr double footTextHeight = 2.25;
constexpr double barWidth = 0.45;
constexpr double barTick = 1.2;
constexpr double labelDrop = 2.7;
constexpr double barDrop = 5.4;
constexpr double unitOffset = 5.4;

std::string MetresText(float metres) {
    char text[16];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(metres));
    return text;
}

}  // namespace

std::string ContourIntervalNote(float interval) {
    return "Contour interval " + MetresText(interval) + " m";
}

void PaintMapFoot(const MapPen& pen, const std::vector<base::Vector2>& edge, float interval) {
    if (edge.empty()) {
        return;
    }
    base::Vector2 lo = edge.front();
    float east = lo.x;
    for (const base::Vector2 p : edge) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        east = std::max(east, p.x);
    }
    cairo_t* cr = pen.Context();
    const base::Vector2 corner = pen.ToPixel(lo);
    const double left = static_cast<double>(corner.x);
    const double labels = static_cast<double>(corner.y) + pen.Px(labelDrop);
    const double bar = static_cast<double>(corner.y) + pen.Px(barDrop);
    const double length = static_cast<double>(scaleBarMetres * pen.Frame().pixelsPerMetre);
    cairo_move_to(cr, left, bar);
    cairo_line_to(cr, left + length, bar);
    for (const double share : {0.0, 0.5, 1.0}) {
        cairo_move_to(cr, left + length * share, bar);
        cairo_line_to(cr, left + length * share, bar - pen.Px(barTick));
    }
    StrokeDef line;
    line.widthMm = barWidth;
    line.cap = LineCap::butt;
    line.join = LineJoin::miter;
    pen.Stroke(style::black, line);
    pen.SetColor(style::black);
    TextDef text;
    text.size = pen.Px(footTextHeight) / style::inkedHeightEm;
    text.bold = false;
    DrawCentredText(cr, "0", left, labels, text);
    DrawCentredText(cr, MetresText(scaleBarMetres * 0.5f), left + length * 0.5, labels, text);
    DrawCentredText(cr, MetresText(scaleBarMetres), left + length, labels, text);
    // The unit after the last number, clear of it.
    DrawCentredText(cr, "m", left + length + pen.Px(unitOffset), labels, text);
    // The note halfway between the bar's end and the mapped area's east side.
    const double noteAt = (left + length + static_cast<double>(pen.ToPixel({east, lo.y}).x)) * 0.5;
    DrawCentredText(cr, ContourIntervalNote(interval), noteAt, (labels + bar) * 0.5, text);
}

}  // namespace kite::content

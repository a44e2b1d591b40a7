/*
 * Each picture goes through PaintWhite, which makes the square canvas, sets a white source and
 * runs the given drawing function on it. No scale is set, so coordinates and line widths are
 * pixels.
 */
#include "content/art/widget_art.h"

#include <cairo.h>

#include <functional>

#include "content/art/shapes.h"

namespace kite::content {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double centre = widgetArtSize / 2.0;

Canvas PaintWhite(const std::function<void(cairo_t*)>& paint) {
    Canvas canvas(widgetArtSize, widgetArtSize);
    cairo_set_source_rgba(canvas.Context(), 1.0, 1.0, 1.0, 1.0);
    paint(canvas.Context());
    return canvas;
}

}  // namespace

Canvas PaintWidgetDisc() {
    return PaintWhite([](cairo_t* cr) {
        // A radius of 63 leaves one clear pixel for the smoothed edge.
        cairo_arc(cr, centre, centre, centre - 1.0, 0.0, 2.0 * pi);
        cairo_fill(cr);
    });
}

Canvas PaintWidgetRing() {
    return PaintWhite([](cairo_t* cr) {
        cairo_set_line_width(cr, 8.0);
        // The stroke covers radii 55 to 63, so the ring's outer edge matches the disc's.
        cairo_arc(cr, centre, centre, centre - 5.0, 0.0, 2.0 * pi);
        cairo_stroke(cr);
    });
}

Canvas PaintWidgetBox() {
    return PaintWhite([](cairo_t* cr) {
        cairo_set_line_width(cr, 10.0);
        constexpr double inset = 6.0;
        // Half the line width lies outside the path, so the box's outer edge is 1 pixel from the
        // border and its inner edge 11.
        RoundedRectanglePath(cr, inset, inset, widgetArtSize - 2.0 * inset, widgetArtSize - 2.0 * inset, 18.0);
        cairo_stroke(cr);
    });
}

Canvas PaintWidgetTick() {
    return PaintWhite([](cairo_t* cr) {
        cairo_set_line_width(cr, 16.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // With its round ends the tick spans about 22 to 106 across and 28 to 100 down, clear of
        // the box's inner edges at 11 and 117.
        cairo_move_to(cr, 30.0, 66.0);
        cairo_line_to(cr, 54.0, 92.0);
        cairo_line_to(cr, 98.0, 36.0);
        cairo_stroke(cr);
    });
}

}  // namespace kite::content

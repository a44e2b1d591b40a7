#include "content/art/map_markers.h"

#include <cairo.h>

#include <cmath>

#include "content/art/canvas.h"
#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace kite::content {

namespace {

// The glove in its own units with the fingertip at the origin and the finger pointing up (y down, as Cairo).
void GlovePath(cairo_t* c) {
    // Index finger.
    RoundedRectanglePath(c, -13.0, 0.0, 26.0, 74.0, 13.0);
    // The three curled fingers, stacked on the right of the fist.
    RoundedRectanglePath(c, 6.0, 56.0, 38.0, 22.0, 11.0);
    RoundedRectanglePath(c, 6.0, 76.0, 36.0, 22.0, 11.0);
    RoundedRectanglePath(c, 6.0, 96.0, 32.0, 21.0, 10.5);
    // The fist's back and the thumb lying across it.
    RoundedRectanglePath(c, -30.0, 60.0, 50.0, 66.0, 16.0);
    cairo_save(c);
    cairo_translate(c, -22.0, 82.0);
    cairo_rotate(c, -0.5);
    RoundedRectanglePath(c, -14.0, -12.0, 36.0, 22.0, 11.0);
    cairo_restore(c);
    // Cuff.
    RoundedRectanglePath(c, -26.0, 122.0, 56.0, 24.0, 5.0);
}

}  // namespace

Raster PaintHandMarker(int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* c = canvas.Context();
    const double unit = static_cast<double>(sizePx) / handDesignSize;
    const double tipX = (handDesignSize / 2.0 + handTipRight) * unit;
    const double tipY = (handDesignSize / 2.0 - handTipUp) * unit;
    cairo_translate(c, tipX, tipY);
    cairo_scale(c, unit, unit);
    // Turn the upright finger to point from the picture's centre to the tip.
    cairo_rotate(c, std::atan2(handTipRight, handTipUp));
    // Each part is outlined first and all are filled after, so the outlines only show where the glove meets the map.
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    GlovePath(c);
    SetSource(c, palette::ink);
    cairo_set_line_width(c, 12.0);
    cairo_stroke(c);
    GlovePath(c);
    SetSource(c, palette::white);
    cairo_fill(c);
    // Creases between the curled fingers, along the knuckles and at the cuff, in a thinner line.
    SetSource(c, palette::ink);
    cairo_set_line_width(c, 4.0);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (const double y : {77.0, 97.0}) {
        cairo_move_to(c, 16.0, y);
        cairo_line_to(c, 36.0, y);
    }
    cairo_move_to(c, 13.0, 60.0);
    cairo_line_to(c, 13.0, 110.0);
    cairo_move_to(c, -26.0, 122.0);
    cairo_line_to(c, 30.0, 122.0);
    cairo_stroke(c);
    return canvas.ToRaster();
}

Raster PaintPositionMarker(int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* c = canvas.Context();
    const double r = static_cast<double>(sizePx) / 2.0;
    SetSource(c, palette::ink);
    CirclePath(c, r, r, r * 0.96);
    cairo_fill(c);
    SetSource(c, palette::white);
    CirclePath(c, r, r, r * 0.84);
    cairo_fill(c);
    SetSource(c, palette::red);
    CirclePath(c, r, r, r * 0.58);
    cairo_fill(c);
    return canvas.ToRaster();
}

}  // namespace kite::content

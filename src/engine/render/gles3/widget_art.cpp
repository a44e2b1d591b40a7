#include "engine/render/gles3/widget_art.h"

#include <cmath>
#include <functional>

#include <cairo.h>

#include "content/art/canvas.h"

namespace kite::engine::gles3 {

namespace {

constexpr int artSize = 128;
constexpr double pi = 3.14159265358979323846;

std::unique_ptr<Texture> Paint(const std::function<void(cairo_t*)>& paint) {
    content::Canvas canvas(artSize, artSize);
    cairo_set_source_rgba(canvas.Context(), 1.0, 1.0, 1.0, 1.0);
    paint(canvas.Context());
    return Texture::FromCanvas(canvas);
}

void RoundedSquare(cairo_t* cr, double inset, double radius) {
    const double low = inset;
    const double high = artSize - inset;
    cairo_new_sub_path(cr);
    cairo_arc(cr, high - radius, low + radius, radius, -pi / 2.0, 0.0);
    cairo_arc(cr, high - radius, high - radius, radius, 0.0, pi / 2.0);
    cairo_arc(cr, low + radius, high - radius, radius, pi / 2.0, pi);
    cairo_arc(cr, low + radius, low + radius, radius, pi, 3.0 * pi / 2.0);
    cairo_close_path(cr);
}

}  // namespace

WidgetArt::WidgetArt() {
    const double centre = artSize / 2.0;
    disc_ = Paint([&](cairo_t* cr) {
        cairo_arc(cr, centre, centre, centre - 1.0, 0.0, 2.0 * pi);
        cairo_fill(cr);
    });
    ring_ = Paint([&](cairo_t* cr) {
        cairo_set_line_width(cr, 8.0);
        cairo_arc(cr, centre, centre, centre - 5.0, 0.0, 2.0 * pi);
        cairo_stroke(cr);
    });
    box_ = Paint([&](cairo_t* cr) {
        cairo_set_line_width(cr, 10.0);
        RoundedSquare(cr, 6.0, 18.0);
        cairo_stroke(cr);
    });
    tick_ = Paint([&](cairo_t* cr) {
        cairo_set_line_width(cr, 16.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, 30.0, 66.0);
        cairo_line_to(cr, 54.0, 92.0);
        cairo_line_to(cr, 98.0, 36.0);
        cairo_stroke(cr);
    });
}

}  // namespace kite::engine::gles3

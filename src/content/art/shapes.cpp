/*
 * Helpers that draw on a caller's Cairo context. The path functions only extend the current path
 * and leave filling or stroking to the caller, whereas RoundedShadow sets its own source and
 * fills, so the caller must set its colour again afterwards.
 */
#include "content/art/shapes.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

namespace kite::content {

void SetSource(cairo_t* context, base::Color color) {
    cairo_set_source_rgba(context, static_cast<double>(color.r), static_cast<double>(color.g),
                          static_cast<double>(color.b), static_cast<double>(color.a));
}

void RoundedRectanglePath(cairo_t* context, double x, double y, double width, double height, double radius) {
    // A radius of 30 on a 40 by 20 rectangle becomes 10, and a negative one gives square corners.
    // Width and height must not be negative, since clamp needs an upper bound of at least 0.
    const double r = std::clamp(radius, 0.0, std::min(width, height) / 2.0);
    const double pi = std::numbers::pi;
    // Without a new sub-path, the first arc would be joined by a line to the current point. The
    // arcs run clockwise from the top right, and Cairo adds the straight sides between them.
    cairo_new_sub_path(context);
    cairo_arc(context, x + width - r, y + r, r, -pi / 2.0, 0.0);
    cairo_arc(context, x + width - r, y + height - r, r, 0.0, pi / 2.0);
    cairo_arc(context, x + r, y + height - r, r, pi / 2.0, pi);
    cairo_arc(context, x + r, y + r, r, pi, 3.0 * pi / 2.0);
    cairo_close_path(context);
}

void CirclePath(cairo_t* context, double x, double y, double radius) {
    cairo_new_sub_path(context);
    cairo_arc(context, x, y, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(context);
}

void RoundedShadow(cairo_t* context, double x, double y, double width, double height, double radius, double blur) {
    constexpr int layers = 6;
    // The layers overlap, so the middle builds up to about 0.26 opacity (1 - 0.95^6) and the edge
    // fades. With a blur of 12 the widest layer starts level with the rectangle's top and ends 12
    // below its bottom.
    for (int i = layers; i >= 1; --i) {
        const double spread = blur * static_cast<double>(i) / layers;
        cairo_set_source_rgba(context, 0.0, 0.0, 0.0, 0.05);
        RoundedRectanglePath(context, x - spread / 2.0, y - spread / 2.0 + blur / 2.0, width + spread, height + spread,
                             radius + spread / 2.0);
        cairo_fill(context);
    }
}

}  // namespace kite::content

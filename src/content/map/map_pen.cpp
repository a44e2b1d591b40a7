/*
 * Turns world points and millimetre sizes into Cairo calls on one picture. MoveTo, LineTo, Line,
 * Circle and Tags add to the context's current path, and Stroke or Fill then draws that path and
 * clears it, so several shapes can be gathered and drawn together. Sizes are converted with Px and
 * points with the frame's ToPixel, which leaves the context's own transformation out of it.
 * Colour, line width, cap and join stay set on the context after a call.
 */
#include "content/map/map_pen.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kite::content {

void MapPen::SetColor(base::Color color) const {
    cairo_set_source_rgba(context_, static_cast<double>(color.r), static_cast<double>(color.g),
                          static_cast<double>(color.b), static_cast<double>(color.a));
}

void MapPen::MoveTo(base::Vector2 world) const {
    const base::Vector2 p = frame_.ToPixel(world);
    cairo_move_to(context_, static_cast<double>(p.x), static_cast<double>(p.y));
}

void MapPen::LineTo(base::Vector2 world) const {
    const base::Vector2 p = frame_.ToPixel(world);
    cairo_line_to(context_, static_cast<double>(p.x), static_cast<double>(p.y));
}

void MapPen::Line(const std::vector<base::Vector2>& world, bool closed) const {
    if (world.empty()) {
        return;
    }
    // Starting with a move keeps this line apart from whatever the path already holds.
    MoveTo(world.front());
    for (size_t k = 1; k < world.size(); ++k) {
        LineTo(world[k]);
    }
    if (closed) {
        cairo_close_path(context_);
    }
}

void MapPen::Circle(base::Vector2 world, double radiusMm) const {
    const base::Vector2 p = frame_.ToPixel(world);
    // Without a new sub-path cairo_arc would draw a straight line from the current point to the
    // start of the circle.
    cairo_new_sub_path(context_);
    cairo_arc(context_, static_cast<double>(p.x), static_cast<double>(p.y), Px(radiusMm), 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(context_);
}

void MapPen::Stroke(base::Color color, const StrokeDef& def) const {
    SetColor(color);
    cairo_set_line_width(context_, Px(def.widthMm));
    cairo_set_line_cap(context_, def.cap == LineCap::butt ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context_, def.join == LineJoin::miter ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    if (def.dashMm > 0.0) {
        const double dashes[2] = {Px(def.dashMm), Px(def.gapMm)};
        cairo_set_dash(context_, dashes, 2, Px(def.dashOffsetMm));
    } else {
        cairo_set_dash(context_, nullptr, 0, 0.0);
    }
    cairo_stroke(context_);
    // The dash is switched off again so that code stroking directly through the context gets solid
    // lines.
    cairo_set_dash(context_, nullptr, 0, 0.0);
}

void MapPen::Fill(base::Color color) const {
    SetColor(color);
    cairo_fill(context_);
}

void MapPen::Dot(base::Vector2 world, double diameterMm, base::Color color) const {
    Circle(world, diameterMm * 0.5);
    Fill(color);
}

void MapPen::Tags(const std::vector<base::Vector2>& world, const TagDef& def) const {
    // A spacing of zero or less would keep the loop below from ever passing the segment's end; the
    // negated test stops NaN too.
    if (world.size() < 2 || !(def.spacingMm > 0.0)) {
        return;
    }
    const double spacing = Px(def.spacingMm);
    const double length = Px(def.lengthMm);
    // The tag's length is split into a part square to the line and a part along it: a slant of 0.6
    // gives 0.8 across and 0.6 along, still one full length. The side flips just the across part,
    // so tags lean forward on either side. The max keeps a slant beyond 1 from taking the root of
    // a negative number.
    const double across = std::sqrt(std::max(0.0, 1.0 - def.slant * def.slant)) * def.side * length;
    const double along = def.slant * length;
    // Both are distances in pixels from the line's start and carry over from segment to segment,
    // so corners do not restart the spacing. With a start of 0, a spacing of 10 and two segments
    // of 15, tags fall at 0 and 10 on the first and at 20 and 30 on the second, the 20 at t = 5 /
    // 15.
    double next = Px(def.startMm);
    double walked = 0.0;
    for (size_t k = 1; k < world.size(); ++k) {
        const base::Vector2 a = frame_.ToPixel(world[k - 1]);
        const base::Vector2 b = frame_.ToPixel(world[k]);
        const double dx = static_cast<double>(b.x - a.x);
        const double dy = static_cast<double>(b.y - a.y);
        const double segment = std::sqrt(dx * dx + dy * dy);
        // Repeated points have no direction, and the divisions below would fail on them.
        if (segment <= 0.0) {
            continue;
        }
        // Right of the running direction in picture pixels (y down) is (-dy, dx).
        const double rx = -dy / segment;
        const double ry = dx / segment;
        while (next <= walked + segment) {
            const double t = (next - walked) / segment;
            const double x = static_cast<double>(a.x) + dx * t;
            const double y = static_cast<double>(a.y) + dy * t;
            cairo_move_to(context_, x, y);
            cairo_line_to(context_, x + rx * across + dx / segment * along, y + ry * across + dy / segment * along);
            next += spacing;
        }
        walked += segment;
    }
}

}  // namespace kite::content

/*
 * Turns shapes given in cell units into Cairo paths, then strokes or fills them. The constructor
 * sets the scale that all later calls rely on, and the destructor takes it away again. Path calls
 * add to the one current path held by the context, and Stroke or Fill draws that path and empties
 * it. A path left undrawn therefore becomes part of the next shape.
 */
#include "content/descriptions/symbol_pen.h"

#include <cairo.h>

#include <numbers>

#include "base/assert.h"

namespace kite::content {

SymbolPen::SymbolPen(cairo_t* context, double sizePx) : context_(context) {
    KITE_ASSERT(context != nullptr && sizePx > 0.0);
    cairo_save(context_);
    cairo_translate(context_, sizePx / 2.0, sizePx / 2.0);
    // The negative y factor turns the axis up. With sizePx 64 a unit is 0.32 pixels, so y = 100
    // lands on pixel row 0 and a 12.5 line is 4 pixels wide.
    cairo_scale(context_, sizePx / cellSize, -sizePx / cellSize);
    // Cairo's saved state leaves out the path, so anything the caller had begun would otherwise
    // join the first shape.
    cairo_new_path(context_);
}

SymbolPen::~SymbolPen() {
    cairo_restore(context_);
}

void SymbolPen::MoveTo(Point p) {
    cairo_move_to(context_, p.x, p.y);
}

void SymbolPen::LineTo(Point p) {
    cairo_line_to(context_, p.x, p.y);
}

void SymbolPen::CurveTo(Point control1, Point control2, Point end) {
    cairo_curve_to(context_, control1.x, control1.y, control2.x, control2.y, end.x, end.y);
}

void SymbolPen::ClosePath() {
    cairo_close_path(context_);
}

void SymbolPen::Stroke(double width, Ends ends, Corners corners) {
    cairo_set_line_width(context_, width);
    cairo_set_line_cap(context_, ends == Ends::round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context_, corners == Corners::round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_stroke(context_);
}

void SymbolPen::Fill() {
    cairo_fill(context_);
}

void SymbolPen::Polyline(std::initializer_list<Point> points, double width, Ends ends, Corners corners) {
    KITE_ASSERT(points.size() >= 2);
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            MoveTo(p);
            first = false;
        } else {
            LineTo(p);
        }
    }
    Stroke(width, ends, corners);
}

void SymbolPen::Polygon(std::initializer_list<Point> points, double width, Corners corners) {
    KITE_ASSERT(points.size() >= 3);
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            MoveTo(p);
            first = false;
        } else {
            LineTo(p);
        }
    }
    ClosePath();
    // A closed outline has no ends, so the cap passed here changes nothing.
    Stroke(width, Ends::flat, corners);
}

void SymbolPen::FilledPolygon(std::initializer_list<Point> points) {
    KITE_ASSERT(points.size() >= 3);
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            MoveTo(p);
            first = false;
        } else {
            LineTo(p);
        }
    }
    ClosePath();
    Fill();
}

void SymbolPen::EllipsePath(Point centre, double radiusX, double radiusY) {
    KITE_ASSERT(radiusX > 0.0 && radiusY > 0.0);
    cairo_save(context_);
    cairo_translate(context_, centre.x, centre.y);
    cairo_scale(context_, radiusX, radiusY);
    // Without a fresh sub-path, cairo_arc would draw a line from the current point to the start of
    // the arc.
    cairo_new_sub_path(context_);
    cairo_arc(context_, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(context_);
    // The path keeps the ellipse; the stroke is laid in the restored, undistorted units.
    cairo_restore(context_);
}

void SymbolPen::Ellipse(Point centre, double radiusX, double radiusY, double width) {
    EllipsePath(centre, radiusX, radiusY);
    Stroke(width);
}

void SymbolPen::Circle(Point centre, double radius, double width) {
    Ellipse(centre, radius, radius, width);
}

void SymbolPen::Disc(Point centre, double radius) {
    EllipsePath(centre, radius, radius);
    Fill();
}

}  // namespace kite::content

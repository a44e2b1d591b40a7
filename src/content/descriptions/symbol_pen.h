// Strokes and fills in a control-description cell's own units: a 200 × 200 box centred on the origin, y up.
#pragma once

#include <initializer_list>

#include "content/art/cairo_types.h"

namespace kite::content {

class SymbolPen final {
public:
    static constexpr double cellSize = 200.0;
    // The normal stroke is a sixteenth of the cell, as on printed description sheets; circles and waves use the
    // thinner one.
    static constexpr double line = 12.5;
    static constexpr double thinLine = 10.0;

    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    enum class Ends { round, flat };
    enum class Corners { round, sharp };

    // Maps the cell onto the square of sizePx pixels at the context's origin; the context's state is restored when
    // the pen goes.
    SymbolPen(cairo_t* context, double sizePx);
    ~SymbolPen();
    SymbolPen(const SymbolPen&) = delete;
    SymbolPen& operator=(const SymbolPen&) = delete;

    // Building a path, then stroking or filling it.
    void MoveTo(Point p);
    void LineTo(Point p);
    void CurveTo(Point control1, Point control2, Point end);
    void ClosePath();
    void Stroke(double width = line, Ends ends = Ends::round, Corners corners = Corners::round);
    void Fill();

    // Whole shapes.
    void Polyline(std::initializer_list<Point> points, double width = line, Ends ends = Ends::round,
                  Corners corners = Corners::sharp);
    void Polygon(std::initializer_list<Point> points, double width = line, Corners corners = Corners::sharp);
    void FilledPolygon(std::initializer_list<Point> points);
    void Ellipse(Point centre, double radiusX, double radiusY, double width = line);
    void Circle(Point centre, double radius, double width = thinLine);
    void Disc(Point centre, double radius);

    cairo_t* Context() const { return context_; }

private:
    void EllipsePath(Point centre, double radiusX, double radiusY);

    cairo_t* context_ = nullptr;
};

}  // namespace kite::content

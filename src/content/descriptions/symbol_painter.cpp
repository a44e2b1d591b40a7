#include "content/descriptions/symbol_painter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/assert.h"
#include "content/art/canvas.h"
#include "content/descriptions/symbol_pen.h"
#include "content/world/feature.h"

namespace kite::content {

namespace {

using Point = SymbolPen::Point;
using Ends = SymbolPen::Ends;
using Corners = SymbolPen::Corners;

constexpr double line = SymbolPen::line;
constexpr double thinLine = SymbolPen::thinLine;

Point Along(Point from, Point to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// A sine wave of `halfWaves` humps laid along the straight line from `from` to `to`, as one stroke. Enough points
// are taken that the facets stay below a pixel even on the largest canvas.
void Wave(SymbolPen& pen, Point from, Point to, int halfWaves, double amplitude, double width) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const Point normal{-dy / length, dx / length};
    const int steps = halfWaves * 64;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(steps);
        const double offset = amplitude * std::sin(t * static_cast<double>(halfWaves) * std::numbers::pi);
        const Point p{from.x + dx * t + normal.x * offset, from.y + dy * t + normal.y * offset};
        if (i == 0) {
            pen.MoveTo(p);
        } else {
            pen.LineTo(p);
        }
    }
    pen.Stroke(width);
}

// The point and the unit normal (turned to the right of the direction of travel) of a cubic Bézier at t.
struct CurvePoint {
    Point at;
    Point normal;
};
CurvePoint OnCurve(Point p0, Point p1, Point p2, Point p3, double t) {
    const double u = 1.0 - t;
    const Point at{u * u * u * p0.x + 3.0 * u * u * t * p1.x + 3.0 * u * t * t * p2.x + t * t * t * p3.x,
                   u * u * u * p0.y + 3.0 * u * u * t * p1.y + 3.0 * u * t * t * p2.y + t * t * t * p3.y};
    const double tx = 3.0 * u * u * (p1.x - p0.x) + 6.0 * u * t * (p2.x - p1.x) + 3.0 * t * t * (p3.x - p2.x);
    const double ty = 3.0 * u * u * (p1.y - p0.y) + 6.0 * u * t * (p2.y - p1.y) + 3.0 * t * t * (p3.y - p2.y);
    const double length = std::hypot(tx, ty);
    return {at, {ty / length, -tx / length}};
}

// Navigate to the finish. A whole description row would shrink to a sliver in one cell, so this is its end: the
// chevron of the leg running into the finish's double circle.
void DrawFinish(SymbolPen& pen) {
    pen.Polyline({{-78.0, 22.0}, {-60.0, 0.0}, {-78.0, -22.0}});
    pen.Circle({22.0, 0.0}, 60.0);
    pen.Circle({22.0, 0.0}, 42.0);
}

void DrawBoulder(SymbolPen& pen) {
    pen.FilledPolygon({{0.0, 50.0}, {-57.5, -50.0}, {57.5, -50.0}});
}

// A closed contour with a slope tag inside each end: the ground falls towards the middle.
void DrawDepression(SymbolPen& pen) {
    pen.Ellipse({0.0, 0.0}, 75.0, 48.0);
    pen.Polyline({{-75.0, 0.0}, {-36.0, 0.0}}, line, Ends::flat);
    pen.Polyline({{75.0, 0.0}, {36.0, 0.0}}, line, Ends::flat);
}

void DrawHill(SymbolPen& pen) {
    pen.Ellipse({0.0, 0.0}, 75.0, 48.0);
}

// One contour bent into the slope, its ends flaring out downhill.
void DrawReEntrant(SymbolPen& pen) {
    pen.MoveTo({-74.0, -68.0});
    pen.CurveTo({-50.0, -70.0}, {-44.0, -36.0}, {-41.0, 0.0});
    pen.CurveTo({-38.0, 40.0}, {-30.0, 70.0}, {0.0, 70.0});
    pen.CurveTo({30.0, 70.0}, {38.0, 40.0}, {41.0, 0.0});
    pen.CurveTo({44.0, -36.0}, {50.0, -70.0}, {74.0, -68.0});
    pen.Stroke();
}

// The slope's contour on the left; the next one down pushes out into a nose pointing downhill.
void DrawSpur(SymbolPen& pen) {
    pen.MoveTo({-70.0, 70.0});
    pen.CurveTo({-61.0, 30.0}, {-61.0, -30.0}, {-70.0, -70.0});
    pen.Stroke();
    pen.MoveTo({-42.0, 70.0});
    pen.CurveTo({-38.0, 42.0}, {-36.0, 24.0}, {-8.0, 20.0});
    pen.CurveTo({22.0, 16.0}, {70.0, 22.0}, {70.0, 0.0});
    pen.CurveTo({70.0, -22.0}, {22.0, -16.0}, {-8.0, -20.0});
    pen.CurveTo({-36.0, -24.0}, {-38.0, -42.0}, {-42.0, -70.0});
    pen.Stroke();
}

// Two contours bowing towards each other: the low point between two rises.
void DrawSaddle(SymbolPen& pen) {
    for (const double side : {-1.0, 1.0}) {
        pen.MoveTo({side * 42.0, 70.0});
        pen.CurveTo({side * 12.0, 32.0}, {side * 12.0, -32.0}, {side * 42.0, -70.0});
        pen.Stroke();
    }
}

// The slope's contour on the left; the next one steps out flat and square-shouldered, a level shelf in the slope.
void DrawTerrace(SymbolPen& pen) {
    pen.MoveTo({-64.0, 70.0});
    pen.CurveTo({-55.0, 30.0}, {-55.0, -30.0}, {-64.0, -70.0});
    pen.Stroke();
    pen.MoveTo({-34.0, -70.0});
    pen.CurveTo({-32.0, -56.0}, {-27.0, -44.0}, {2.0, -43.0});
    pen.CurveTo({34.0, -42.0}, {52.0, -42.0}, {52.0, 0.0});
    pen.CurveTo({52.0, 42.0}, {34.0, 42.0}, {2.0, 43.0});
    pen.CurveTo({-27.0, 44.0}, {-32.0, 56.0}, {-34.0, 70.0});
    pen.Stroke();
}

// A bowl open at the top, the map's "U" drawn large.
void DrawSmallDepression(SymbolPen& pen) {
    pen.MoveTo({-50.0, 48.0});
    pen.CurveTo({-50.0, -78.0}, {50.0, -78.0}, {50.0, 48.0});
    pen.Stroke();
}

void DrawPit(SymbolPen& pen) {
    pen.Polyline({{-50.0, 50.0}, {0.0, -50.0}, {50.0, 50.0}});
}

// A low bank seen from above: its top line with slope tags hanging down its face, the outer ones splaying out.
void DrawEarthBank(SymbolPen& pen) {
    const Point p0{-70.0, 20.0};
    const Point p1{-30.0, -10.0};
    const Point p2{30.0, -10.0};
    const Point p3{70.0, 20.0};
    pen.MoveTo(p0);
    pen.CurveTo(p1, p2, p3);
    pen.Stroke();
    constexpr double tagLength = 30.0;
    for (const double t : {0.16, 0.38, 0.62, 0.84}) {
        const CurvePoint on = OnCurve(p0, p1, p2, p3, t);
        // Tags lean outwards a little more than the curve's normal so they fan like the bank's face.
        const double lean = (t - 0.5) * 0.3;
        const Point end{on.at.x + (on.normal.x + lean) * tagLength, on.at.y + on.normal.y * tagLength};
        pen.Polyline({on.at, end}, line, Ends::flat);
    }
}

void DrawKnoll(SymbolPen& pen) {
    pen.Disc({0.0, 0.0}, 30.0);
}

// The cliff's top line with tags hanging down its face, one at each end and two between.
void DrawCliff(SymbolPen& pen) {
    constexpr double top = 20.0;
    constexpr double foot = -26.0;
    pen.Polyline({{-70.0, foot}, {-70.0, top}, {70.0, top}, {70.0, foot}}, line, Ends::flat, Corners::sharp);
    pen.Polyline({{-23.0, top}, {-23.0, foot}}, line, Ends::flat);
    pen.Polyline({{23.0, top}, {23.0, foot}}, line, Ends::flat);
}

// Five small boulders laid out like the five on a die.
void DrawBoulderField(SymbolPen& pen) {
    constexpr double halfSide = 25.0;
    constexpr double height = 43.0;
    for (const Point c :
         {Point{0.0, 0.0}, Point{-46.0, 44.0}, Point{46.0, 44.0}, Point{-46.0, -44.0}, Point{46.0, -44.0}}) {
        pen.FilledPolygon(
            {{c.x, c.y + height / 2.0}, {c.x - halfSide, c.y - height / 2.0}, {c.x + halfSide, c.y - height / 2.0}});
    }
}

// Horizontal bars, longest in the middle: the marsh pattern of the map gathered into a diamond.
void DrawMarsh(SymbolPen& pen) {
    constexpr std::array<double, 5> halfLengths{32.0, 48.0, 64.0, 48.0, 32.0};
    for (size_t i = 0; i < halfLengths.size(); ++i) {
        const double y = 64.0 - 32.0 * static_cast<double>(i);
        pen.Polyline({{-halfLengths[i], y}, {halfLengths[i], y}}, line, Ends::flat);
    }
}

// Water over a bowl.
void DrawPond(SymbolPen& pen) {
    Wave(pen, {-64.0, 56.0}, {64.0, 56.0}, 4, 13.0, thinLine);
    pen.MoveTo({-42.0, 14.0});
    pen.CurveTo({-62.0, -26.0}, {-34.0, -64.0}, {0.0, -64.0});
    pen.CurveTo({34.0, -64.0}, {62.0, -26.0}, {42.0, 14.0});
    pen.Stroke();
}

void DrawStream(SymbolPen& pen) {
    Wave(pen, {-70.0, 70.0}, {70.0, -70.0}, 6, 9.0, line);
}

// A crown on its trunk.
void DrawDistinctiveTree(SymbolPen& pen) {
    pen.Polygon({{0.0, 68.0}, {-40.0, -32.0}, {40.0, -32.0}}, line, Corners::sharp);
    pen.Polyline({{0.0, -32.0}, {0.0, -72.0}}, line, Ends::flat);
}

// Open ground ringed by trees: dots on a circle.
void DrawClearing(SymbolPen& pen) {
    constexpr int dots = 12;
    for (int i = 0; i < dots; ++i) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(dots);
        pen.Disc({66.0 * std::cos(angle), 66.0 * std::sin(angle)}, 9.5);
    }
}

// Dense vegetation: three lines each way, crossing diagonally within a round patch.
void DrawThicket(SymbolPen& pen) {
    constexpr double radius = 74.0;
    const double r2 = std::numbers::sqrt2 / 2.0;
    for (const double turn : {1.0, -1.0}) {
        const Point along{r2, turn * r2};
        const Point across{-turn * r2, r2};
        for (const double offset : {-36.0, 0.0, 36.0}) {
            const double half = std::sqrt(radius * radius - offset * offset);
            const Point centre{across.x * offset, across.y * offset};
            pen.Polyline({{centre.x - along.x * half, centre.y - along.y * half},
                          {centre.x + along.x * half, centre.y + along.y * half}},
                         line, Ends::flat);
        }
    }
}

// A building's outline broken in the middle of every side: only the corners stand.
void DrawRuin(SymbolPen& pen) {
    constexpr double side = 60.0;
    constexpr double gap = 16.0;
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            pen.Polyline({{sx * side, sy * gap}, {sx * side, sy * side}, {sx * gap, sy * side}}, line, Ends::flat,
                         Corners::sharp);
        }
    }
}

// Two dashed paths meeting; the dashes join at the junction itself, as they do on the map.
void DrawPathJunction(SymbolPen& pen) {
    const Point centre{0.0, 0.0};
    const Point low{-56.0, -70.0};
    const Point high{56.0, 70.0};
    const Point branch{-56.0, 70.0};
    for (const auto& [from, to] :
         {std::array<double, 2>{0.0, 0.27}, std::array<double, 2>{0.34, 0.66}, std::array<double, 2>{0.73, 1.0}}) {
        pen.Polyline({Along(low, high, from), Along(low, high, to)}, line, Ends::flat);
    }
    for (const auto& [from, to] : {std::array<double, 2>{0.0, 0.36}, std::array<double, 2>{0.50, 1.0}}) {
        pen.Polyline({Along(centre, branch, from), Along(centre, branch, to)}, line, Ends::flat);
    }
}

// In symbol-number order, the order of content::Symbol.
using DrawFunction = void (*)(SymbolPen&);
static_assert(static_cast<int>(Symbol::Finish) == 0 && static_cast<int>(Symbol::SmallDepression) == symbolCount - 1);
constexpr std::array<DrawFunction, symbolCount> drawFunctions{
    DrawFinish,       DrawBoulder,         DrawDepression,   DrawHill,    DrawReEntrant,
    DrawSpur,         DrawSaddle,          DrawTerrace,      DrawPit,     DrawEarthBank,
    DrawKnoll,        DrawCliff,           DrawBoulderField, DrawMarsh,   DrawPond,
    DrawStream,       DrawDistinctiveTree, DrawClearing,     DrawThicket, DrawRuin,
    DrawPathJunction, DrawSmallDepression,
};

}  // namespace

bool IsSymbolNumber(int number) {
    return number >= 0 && number < symbolCount;
}

void DrawSymbol(cairo_t* context, int number, double sizePx) {
    KITE_ASSERT(IsSymbolNumber(number));
    cairo_save(context);
    cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
    {
        SymbolPen pen(context, sizePx);
        drawFunctions[static_cast<size_t>(number)](pen);
    }
    cairo_restore(context);
}

Raster PaintSymbol(int number, int sizePx) {
    KITE_ASSERT(IsSymbolNumber(number));
    Canvas canvas(sizePx, sizePx);
    cairo_t* context = canvas.Context();
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_paint(context);
    // The frame is laid on whole pixels so it stays sharp at every size.
    const double frame = std::max(1.0, std::round(static_cast<double>(sizePx) / 64.0));
    cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
    cairo_set_line_width(context, frame);
    cairo_rectangle(context, frame / 2.0, frame / 2.0, sizePx - frame, sizePx - frame);
    cairo_stroke(context);
    DrawSymbol(context, number, static_cast<double>(sizePx));
    return canvas.ToRaster();
}

}  // namespace kite::content

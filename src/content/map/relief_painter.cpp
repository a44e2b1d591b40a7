/*
 * Strokes and fills a ReliefMap in brown through a MapPen, which turns world positions into
 * picture pixels. PaintRelief sets the stacking: form lines first, then contours, index contours,
 * slope ticks and last the point symbols, so later marks lie over earlier ones. Contours of one
 * kind share a path and a single stroke, while form lines are stroked one by one because
 * FitFormLineDashes gives each its own pattern. Point symbols are mostly built straight on the
 * pen's cairo context in pixels, then painted by the pen.
 */
#include "content/map/relief_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/map/map_lines.h"
#include "content/map/map_style.h"

namespace kite::content {

namespace {

namespace style = map_style;

// Slope ticks ask for their width here too, so a tick matches the line it hangs from. Contour
// leaves the switch to share the final return, which gives every path a value.
double WidthOf(ReliefLineKind kind) {
    switch (kind) {
        case ReliefLineKind::IndexContour:
            return style::indexContourWidth;
        case ReliefLineKind::FormLine:
            return style::formLineWidth;
        case ReliefLineKind::Contour:
            break;
    }
    return style::contourWidth;
}

void PaintPoint(const MapPen& pen, const ReliefPoint& point) {
    cairo_t* cr = pen.Context();
    const base::Vector2 p = pen.ToPixel(point.at);
    const double x = static_cast<double>(p.x);
    const double y = static_cast<double>(p.y);
    switch (point.kind) {
        case ReliefPointKind::Knoll:
            pen.Dot(point.at, style::knollDiameter, style::brown);
            break;
        case ReliefPointKind::ElongatedKnoll: {
            // Translate, rotate, then scale turns the unit circle into an ellipse lying along the
            // axis. Pixel y grows downward, hence the negated y of the axis: (1, 0) gives no turn,
            // and (0, 1) gives -90 degrees, which points up the picture.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // World (x, z) to picture: z points up the picture.
            cairo_rotate(cr, std::atan2(-static_cast<double>(point.axis.y), static_cast<double>(point.axis.x)));
            cairo_scale(cr, pen.Px(style::elongatedKnollLength * 0.5), pen.Px(style::elongatedKnollWidth * 0.5));
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
            // The path keeps its ellipse shape after the restore, since cairo transforms points as
            // they are added. Restoring before the fill hands the pen its usual matrix.
            cairo_restore(cr);
            pen.Fill(style::brown);
            break;
        }
        case ReliefPointKind::SmallDepression: {
            // A bowl open to the north, its middle on the point.
            const double r = pen.Px(style::smallDepressionWidth * 0.5);
            // Without a new sub-path, cairo would join the arc's start to any current point with a
            // straight line.
            cairo_new_sub_path(cr);
            // Angles from 0 to pi run through the downward side, which gives the lower half
            // circle. Raising the centre by r / 2 makes the bowl reach from y - r / 2 to y + r /
            // 2.
            cairo_arc(cr, x, y - r * 0.5, r, 0.0, std::numbers::pi);
            StrokeDef def;
            def.widthMm = style::smallDepressionLine;
            def.cap = LineCap::butt;
            pen.Stroke(style::brown, def);
            break;
        }
        case ReliefPointKind::Pit: {
            // A V with its tip to the south, as the symbol stands whatever the ground's lie.
            const double half = pen.Px(style::pitWidth * 0.5 - style::pitArm * 0.5);
            const double h = pen.Px(style::pitHeight * 0.5);
            cairo_move_to(cr, x - half, y - h);
            // The mitred join carries the stroke on past this vertex, so the vertex itself stops
            // at 0.8 of the half height.
            cairo_line_to(cr, x, y + h * 0.8);
            cairo_line_to(cr, x + half, y - h);
            StrokeDef def;
            def.widthMm = style::pitArm;
            def.cap = LineCap::butt;
            def.join = LineJoin::miter;
            pen.Stroke(style::brown, def);
            break;
        }
    }
}

// Each form line stroked on its own, with the dashes fitted to its length.
void PaintFormLines(const MapPen& pen, const ReliefMap& relief) {
    for (const ReliefLine& line : relief.lines) {
        if (line.kind != ReliefLineKind::FormLine) {
            continue;
        }
        // Line lengths come in world metres and the dashes are fitted in map millimetres, hence
        // the division.
        const FormLineDashes dashes =
            FitFormLineDashes(LineLength(line.points, line.closed) / style::metresPerMillimetre, line.closed);
        pen.Line(line.points, line.closed);
        StrokeDef def;
        def.widthMm = style::formLineWidth;
        def.dashMm = dashes.dashMm;
        def.gapMm = dashes.gapMm;
        def.cap = LineCap::butt;
        pen.Stroke(style::brown, def);
    }
}

}  // namespace

FormLineDashes FitFormLineDashes(double lengthMm, bool closed) {
    constexpr double dash = style::formLineDash;
    constexpr double gap = style::formLineGap;
    // A ring of n dashes has n gaps; an open line of n dashes has n - 1.
    const double periods = closed ? lengthMm / (dash + gap) : (lengthMm + gap) / (dash + gap);
    // At least two dashes, however short the line: a ring then has two gaps and an open line one.
    const int dashes = std::max(2, static_cast<int>(std::lround(periods)));
    const int gaps = closed ? dashes : dashes - 1;
    const double scale = lengthMm / (dash * dashes + gap * gaps);
    return {dash * scale, gap * scale, gaps};
}

void PaintRelief(const MapPen& pen, const ReliefMap& relief) {
    PaintFormLines(pen, relief);
    for (const ReliefLineKind kind : {ReliefLineKind::Contour, ReliefLineKind::IndexContour}) {
        for (const ReliefLine& line : relief.lines) {
            if (line.kind == kind) {
                // Lines are only gathered here; the stroke after the loop paints the whole kind at
                // once.
                pen.Line(line.points, line.closed);
            }
        }
        StrokeDef def;
        def.widthMm = WidthOf(kind);
        pen.Stroke(style::brown, def);
    }
    for (const SlopeTick& tick : relief.ticks) {
        pen.MoveTo(tick.at);
        // The tick length is turned from map millimetres into metres because the pen takes world
        // positions. The tick comes out at the style's length when downhill is a unit vector.
        pen.LineTo(tick.at + tick.downhill * static_cast<float>(style::slopeTickLength * style::metresPerMillimetre));
        StrokeDef def;
        def.widthMm = WidthOf(tick.kind);
        def.cap = LineCap::butt;
        pen.Stroke(style::brown, def);
    }
    for (const ReliefPoint& point : relief.points) {
        PaintPoint(pen, point);
    }
}

}  // namespace kite::content

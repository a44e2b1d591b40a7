#include "content/map/relief_painter.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "content/map/map_style.h"

namespace kite::content {

namespace {

namespace style = map_style;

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
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // World (x, z) to picture: z points up the picture.
            cairo_rotate(cr, std::atan2(-static_cast<double>(point.axis.y), static_cast<double>(point.axis.x)));
            cairo_scale(cr, pen.Px(style::elongatedKnollLength * 0.5), pen.Px(style::elongatedKnollWidth * 0.5));
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
            cairo_restore(cr);
            pen.Fill(style::brown);
            break;
        }
        case ReliefPointKind::SmallDepression: {
            // A bowl open to the north, its middle on the point.
            const double r = pen.Px(style::smallDepressionWidth * 0.5);
            cairo_new_sub_path(cr);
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

}  // namespace

void PaintRelief(const MapPen& pen, const ReliefMap& relief) {
    for (const ReliefLineKind kind :
         {ReliefLineKind::FormLine, ReliefLineKind::Contour, ReliefLineKind::IndexContour}) {
        for (const ReliefLine& line : relief.lines) {
            if (line.kind != kind) {
                continue;
            }
            pen.Line(line.points, line.closed);
        }
        StrokeDef def;
        def.widthMm = WidthOf(kind);
        if (kind == ReliefLineKind::FormLine) {
            def.dashMm = style::formLineDash;
            def.gapMm = style::formLineGap;
            def.cap = LineCap::butt;
        }
        pen.Stroke(style::brown, def);
    }
    for (const SlopeTick& tick : relief.ticks) {
        pen.MoveTo(tick.at);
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

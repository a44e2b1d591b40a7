#include "content/map/overprint_painter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "content/art/text_painter.h"
#include "content/map/map_lines.h"
#include "content/map/map_style.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

namespace style = map_style;

// DejaVu Sans digits: advance as a share of the em.
constexpr double digitAdvanceEm = 0.636;
// Room kept between a number and the purple it stands beside, map millimetres.
constexpr double numberGap = 0.5;
// A number covering a point symbol (within this many map millimetres of its box) costs as much as hiding a fifth of
// its box's worth of line work.
constexpr double hiddenSymbolReach = 0.5;
constexpr double hiddenSymbolCost = 20.0;
// A number standing on a line symbol (its box within this many map millimetres of the line's middle) hides where
// the line runs: as bad as crossing the course.
constexpr double lineSymbolReach = 0.6;
constexpr double lineSymbolCost = 1e4;
// Each corner of a number's box beyond the mapped area's edge: numbers belong on the map.
constexpr double outsideCornerCost = 30.0;
// A number a little further from its circle reads as its number still, but only just: a small cost for each
// round of places further out, each this many of the number's half heights beyond the last.
constexpr double farPlaceCost = 3.0;
constexpr int numberRounds = 4;
constexpr double roundStep = 0.6;
// Directions tried for a number around its circle.
constexpr int numberDirections = 24;

double StartRadiusMm() {
    return style::startTriangleRadius;
}

// How far a course line stays from the centre of the purple it joins or passes.
double KeepOffMm(double radiusMm) {
    return radiusMm + style::overprintWidth * 0.5 + style::courseLineGap;
}

struct Ring {
    base::Vector2 centre;
    double radiusMm = 0.0;
};

// Every circle-like mark of the course: the start (by the triangle's corner radius), the controls, the finish.
std::vector<Ring> Rings(const CourseOverprint& course) {
    std::vector<Ring> rings;
    rings.push_back({course.start, StartRadiusMm()});
    for (const base::Vector2 c : course.controls) {
        rings.push_back({c, ControlCircleRadiusMm()});
    }
    rings.push_back({course.finish, FinishOuterRadiusMm()});
    return rings;
}

// Subtracts [lo, hi] from a set of intervals.
void Subtract(std::vector<std::pair<float, float>>& spans, float lo, float hi) {
    std::vector<std::pair<float, float>> left;
    for (const auto& [a, b] : spans) {
        if (hi <= a || lo >= b) {
            left.push_back({a, b});
            continue;
        }
        if (lo > a) {
            left.push_back({a, lo});
        }
        if (hi < b) {
            left.push_back({hi, b});
        }
    }
    spans.swap(left);
}

std::string NumberText(size_t index) {
    return std::to_string(index + 1);
}

struct LabelBox {
    double halfWidth = 0.0;
    double halfHeight = 0.0;
};

LabelBox BoxOf(const std::string& text, const MapFrame& frame) {
    const double em = frame.Mm(style::controlNumberHeight) / style::inkedHeightEm;
    const double width = em * (digitAdvanceEm * static_cast<double>(text.size()) - 0.1);
    return {width * 0.5, frame.Mm(style::controlNumberHeight) * 0.5};
}

// The distance from a point to the box's outline, 0 inside.
double PointBoxDistance(base::Vector2 p, base::Vector2 centre, LabelBox box) {
    const double dx = std::max(0.0, std::fabs(static_cast<double>(p.x - centre.x)) - box.halfWidth);
    const double dy = std::max(0.0, std::fabs(static_cast<double>(p.y - centre.y)) - box.halfHeight);
    return std::sqrt(dx * dx + dy * dy);
}

double SegmentBoxDistance(base::Vector2 a, base::Vector2 b, base::Vector2 centre, LabelBox box) {
    const auto hw = static_cast<float>(box.halfWidth);
    const auto hh = static_cast<float>(box.halfHeight);
    const std::array<base::Vector2, 4> corners{centre + base::Vector2(-hw, -hh), centre + base::Vector2(hw, -hh),
                                               centre + base::Vector2(hw, hh), centre + base::Vector2(-hw, hh)};
    for (size_t k = 0; k < corners.size(); ++k) {
        if (SegmentsIntersect(a, b, corners[k], corners[(k + 1) % corners.size()], nullptr)) {
            return 0.0;
        }
    }
    // Apart (or the segment wholly inside): the nearest of the ends to the box and the corners to the segment.
    double best = std::min(PointBoxDistance(a, centre, box), PointBoxDistance(b, centre, box));
    for (const base::Vector2 corner : corners) {
        best = std::min(best, static_cast<double>(DistanceToSegment(corner, a, b)));
    }
    return best;
}

// The segments of the lines (world x, z) that come within reach (picture pixels) of a picture point, in picture
// pixels.
std::vector<OverprintLayout::Piece> SegmentsNear(const std::vector<std::vector<base::Vector2>>& lines,
                                                 const MapFrame& frame, base::Vector2 centre, double reach) {
    std::vector<OverprintLayout::Piece> near;
    for (const std::vector<base::Vector2>& line : lines) {
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            const base::Vector2 a = frame.ToPixel(line[k]);
            const base::Vector2 b = frame.ToPixel(line[k + 1]);
            if (DistanceToSegment(centre, a, b) <= reach) {
                near.push_back({a, b});
            }
        }
    }
    return near;
}

// How much map detail a box would hide: line and point symbols (black, brown, blue) count fully, area colours a
// little, white nothing.
double Busyness(const unsigned char* map, int stride, const MapFrame& frame, base::Vector2 centre, LabelBox box) {
    if (map == nullptr) {
        return 0.0;
    }
    const int x0 = std::max(0, static_cast<int>(static_cast<double>(centre.x) - box.halfWidth));
    const int x1 = std::min(frame.width - 1, static_cast<int>(static_cast<double>(centre.x) + box.halfWidth));
    const int y0 = std::max(0, static_cast<int>(static_cast<double>(centre.y) - box.halfHeight));
    const int y1 = std::min(frame.height - 1, static_cast<int>(static_cast<double>(centre.y) + box.halfHeight));
    const auto near = [](int r, int g, int b, base::Color c) {
        const int dr = r - static_cast<int>(c.r * 255.0f);
        const int dg = g - static_cast<int>(c.g * 255.0f);
        const int db = b - static_cast<int>(c.b * 255.0f);
        return dr * dr + dg * dg + db * db < 60 * 60;
    };
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y <= y1; y += 2) {
        const unsigned char* row = map + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = x0; x <= x1; x += 2) {
            uint32_t word = 0;
            std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof(word));
            const int r = static_cast<int>((word >> 16) & 0xffu);
            const int g = static_cast<int>((word >> 8) & 0xffu);
            const int b = static_cast<int>(word & 0xffu);
            if (std::max(r, std::max(g, b)) < 110 || near(r, g, b, style::brown) || near(r, g, b, style::blue)) {
                sum += 1.0;
            } else if (std::min(r, std::min(g, b)) < 240) {
                sum += 0.1;
            }
            ++count;
        }
    }
    return count == 0 ? 0.0 : sum / count;
}

}  // namespace

double ControlCircleRadiusMm() {
    return style::controlCircleDiameter * 0.5;
}

double FinishInnerRadiusMm() {
    return style::finishInnerDiameter * 0.5;
}

double FinishOuterRadiusMm() {
    return style::finishOuterDiameter * 0.5;
}

OverprintLayout LayOutOverprint(const CourseOverprint& course, const MapFrame& frame, const MapUnderneath& map) {
    OverprintLayout layout;
    const float metresPerMm = style::metresPerMillimetre;
    // The start triangle points along the first leg; north when it has no length.
    const base::Vector2 first = course.controls.empty() ? course.finish : course.controls.front();
    base::Vector2 heading = (first - course.start).Normalized();
    if (heading.SqrMagnitude() == 0.0f) {
        heading = {0.0f, 1.0f};
    }
    const float corner = static_cast<float>(StartRadiusMm()) * metresPerMm;
    for (int k = 0; k < 3; ++k) {
        const float angle = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / 3.0f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const base::Vector2 turned{heading.x * c - heading.y * s, heading.x * s + heading.y * c};
        layout.startTriangle[static_cast<size_t>(k)] = course.start + turned * corner;
    }

    const std::vector<Ring> rings = Rings(course);
    for (size_t leg = 0; leg + 1 < rings.size(); ++leg) {
        const Ring& from = rings[leg];
        const Ring& to = rings[leg + 1];
        const base::Vector2 d = to.centre - from.centre;
        const float length = d.Magnitude();
        if (length <= 0.0f) {
            continue;
        }
        const base::Vector2 dir = d / length;
        std::vector<std::pair<float, float>> spans{{static_cast<float>(KeepOffMm(from.radiusMm)) * metresPerMm,
                                                    length - static_cast<float>(KeepOffMm(to.radiusMm)) * metresPerMm}};
        if (spans.front().second <= spans.front().first) {
            continue;
        }
        // Broken where it would run through another circle.
        for (size_t other = 0; other < rings.size(); ++other) {
            if (other == leg || other == leg + 1) {
                continue;
            }
            const base::Vector2 rel = rings[other].centre - from.centre;
            const float along = base::Vector2::Dot(rel, dir);
            const float off = std::fabs(rel.x * dir.y - rel.y * dir.x);
            const float reach = static_cast<float>(KeepOffMm(rings[other].radiusMm)) * metresPerMm;
            if (off >= reach) {
                continue;
            }
            const float half = std::sqrt(reach * reach - off * off);
            Subtract(spans, along - half, along + half);
        }
        for (const auto& [a, b] : spans) {
            if (b - a > 0.5f * metresPerMm) {
                layout.lines.push_back({from.centre + dir * a, from.centre + dir * b});
            }
        }
    }

    // Numbers, in picture pixels while they are placed.
    std::vector<std::pair<base::Vector2, LabelBox>> placed;
    const double circle = frame.Mm(ControlCircleRadiusMm());
    for (size_t index = 0; index < course.controls.size(); ++index) {
        const std::string text = NumberText(index);
        const LabelBox box = BoxOf(text, frame);
        const base::Vector2 centre = frame.ToPixel(course.controls[index]);
        const std::vector<OverprintLayout::Piece> nearLines =
            SegmentsNear(map.lineSymbols, frame, centre,
                         circle + frame.Mm(style::overprintWidth + numberGap + lineSymbolReach) +
                             4.0 * std::max(box.halfWidth, box.halfHeight));
        double bestScore = 1e30;
        base::Vector2 best = centre;
        for (int k = 0; k < numberDirections * numberRounds; ++k) {
            const double angle = static_cast<double>(k % numberDirections) * 2.0 * std::numbers::pi / numberDirections;
            const double ux = std::cos(angle);
            const double uy = std::sin(angle);
            // Out to where the box's edge clears the circle's outer edge; the later rounds of places lie further
            // out, for when everything close by is busy.
            const int round = k / numberDirections;
            const double reachBox = std::min(ux != 0.0 ? box.halfWidth / std::fabs(ux) : 1e30,
                                             uy != 0.0 ? box.halfHeight / std::fabs(uy) : 1e30);
            const double distance = circle + frame.Mm(style::overprintWidth * 0.5 + numberGap) + reachBox +
                                    roundStep * round * box.halfHeight;
            const base::Vector2 at{static_cast<float>(static_cast<double>(centre.x) + ux * distance),
                                   static_cast<float>(static_cast<double>(centre.y) + uy * distance)};
            double score = 0.0;
            if (static_cast<double>(at.x) - box.halfWidth < 0.0 || static_cast<double>(at.y) - box.halfHeight < 0.0 ||
                static_cast<double>(at.x) + box.halfWidth > frame.width ||
                static_cast<double>(at.y) + box.halfHeight > frame.height) {
                score += 1e6;
            }
            const double clear = frame.Mm(style::overprintWidth * 0.5 + numberGap * 0.5);
            for (const OverprintLayout::Piece& piece : layout.lines) {
                if (SegmentBoxDistance(frame.ToPixel(piece.a), frame.ToPixel(piece.b), at, box) < clear) {
                    score += 1e4;
                }
            }
            for (size_t r = 0; r < rings.size(); ++r) {
                const base::Vector2 c = frame.ToPixel(rings[r].centre);
                const double dx = std::max(0.0, std::fabs(static_cast<double>(at.x - c.x)) - box.halfWidth);
                const double dy = std::max(0.0, std::fabs(static_cast<double>(at.y - c.y)) - box.halfHeight);
                if (std::sqrt(dx * dx + dy * dy) < frame.Mm(rings[r].radiusMm) + clear) {
                    score += 1e4;
                }
            }
            for (const auto& [other, otherBox] : placed) {
                if (std::fabs(static_cast<double>(at.x - other.x)) < box.halfWidth + otherBox.halfWidth &&
                    std::fabs(static_cast<double>(at.y - other.y)) < box.halfHeight + otherBox.halfHeight) {
                    score += 1e4;
                }
            }
            score += 100.0 * Busyness(map.pixels, map.stride, frame, at, box);
            // A number nearer another control's circle than its own would name the wrong one.
            const double own = std::hypot(static_cast<double>(at.x - centre.x), static_cast<double>(at.y - centre.y));
            for (size_t other = 0; other < course.controls.size(); ++other) {
                const base::Vector2 c = frame.ToPixel(course.controls[other]);
                if (other != index &&
                    std::hypot(static_cast<double>(at.x - c.x), static_cast<double>(at.y - c.y)) < own + circle * 0.5) {
                    score += 1e4;
                }
            }
            if (map.edge.size() >= 3) {
                for (const double sx : {-1.0, 1.0}) {
                    for (const double sy : {-1.0, 1.0}) {
                        const base::Vector2 corner{static_cast<float>(static_cast<double>(at.x) + sx * box.halfWidth),
                                                   static_cast<float>(static_cast<double>(at.y) + sy * box.halfHeight)};
                        if (!InsideRing(map.edge, frame.ToWorld(corner))) {
                            score += outsideCornerCost;
                        }
                    }
                }
            }
            for (const OverprintLayout::Piece& piece : nearLines) {
                if (SegmentBoxDistance(piece.a, piece.b, at, box) < frame.Mm(lineSymbolReach)) {
                    score += lineSymbolCost;
                    break;
                }
            }
            const double symbolReach = frame.Mm(hiddenSymbolReach);
            for (const base::Vector2 symbol : map.pointSymbols) {
                const base::Vector2 q = frame.ToPixel(symbol);
                if (std::fabs(static_cast<double>(q.x - at.x)) < box.halfWidth + symbolReach &&
                    std::fabs(static_cast<double>(q.y - at.y)) < box.halfHeight + symbolReach) {
                    score += hiddenSymbolCost;
                }
            }
            // Slightly favour the classic place, up and to the right, when all else is equal.
            score += 0.5 * (1.0 - std::cos(angle + std::numbers::pi / 4.0)) + farPlaceCost * round;
            if (score < bestScore) {
                bestScore = score;
                best = at;
            }
        }
        placed.push_back({best, box});
        layout.numbers.push_back(frame.ToWorld(best));
        layout.numberHalfSizes.push_back(
            base::Vector2(static_cast<float>(box.halfWidth), static_cast<float>(box.halfHeight)) /
            frame.pixelsPerMetre);
    }
    return layout;
}

void PaintOverprint(const MapPen& pen, const CourseOverprint& course, const OverprintLayout& layout) {
    cairo_t* cr = pen.Context();
    // The group covers only the course's own part of the map: a course on a small part of a big map costs little.
    base::Vector2 lo = pen.ToPixel(course.finish);
    base::Vector2 hi = lo;
    const auto grow = [&](base::Vector2 world) {
        const base::Vector2 p = pen.ToPixel(world);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    grow(course.start);
    for (const base::Vector2 c : course.controls) {
        grow(c);
    }
    for (const base::Vector2 n : layout.numbers) {
        grow(n);
    }
    // Reaches past every point: the finish's outer ring, a number's half size, the line's width.
    const double reach = pen.Px(std::max(FinishOuterRadiusMm(), style::startTriangleRadius) +
                                style::controlNumberHeight + style::overprintWidth);
    cairo_save(cr);
    cairo_rectangle(cr, static_cast<double>(lo.x) - reach, static_cast<double>(lo.y) - reach,
                    static_cast<double>(hi.x - lo.x) + 2.0 * reach, static_cast<double>(hi.y - lo.y) + 2.0 * reach);
    cairo_clip(cr);
    // Drawn opaque in a group, then multiplied in as one, so crossings of purple do not darken and the map shows
    // through everywhere.
    cairo_push_group(cr);
    StrokeDef line;
    line.widthMm = style::overprintWidth;
    line.join = LineJoin::miter;
    pen.Line({layout.startTriangle.begin(), layout.startTriangle.end()}, true);
    pen.Stroke(style::purple, line);
    for (const base::Vector2 c : course.controls) {
        pen.Circle(c, ControlCircleRadiusMm());
    }
    pen.Stroke(style::purple, line);
    pen.Circle(course.finish, FinishInnerRadiusMm());
    pen.Circle(course.finish, FinishOuterRadiusMm());
    pen.Stroke(style::purple, line);
    for (const OverprintLayout::Piece& piece : layout.lines) {
        pen.MoveTo(piece.a);
        pen.LineTo(piece.b);
    }
    line.cap = LineCap::butt;
    pen.Stroke(style::purple, line);
    pen.SetColor(style::purple);
    TextDef text;
    text.size = pen.Px(style::controlNumberHeight) / style::inkedHeightEm;
    text.bold = false;
    for (size_t index = 0; index < layout.numbers.size(); ++index) {
        const base::Vector2 at = pen.ToPixel(layout.numbers[index]);
        DrawCentredText(cr, NumberText(index), static_cast<double>(at.x), static_cast<double>(at.y), text);
    }
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace kite::content

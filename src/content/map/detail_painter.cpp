/*
 * Draws the symbols of a world that are not relief or ground colour: water, streams, banks, trees,
 * tracks, cliffs, boulders, buildings and fences. Positions come in world metres and symbol sizes
 * in map millimetres, with metresPerMm between them. Each painter lays a path with the pen and
 * then strokes or fills it, so later calls cover earlier ones and the order within a function is
 * the layering. CliffLines and CliffTop are shared by the painting, the relief cuts and
 * DetailLinesOf, which keeps the three in the same place.
 */
#include "content/map/detail_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rng.h"
#include "content/map/map_lines.h"
#include "content/map/map_style.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

namespace style = map_style;

constexpr float metresPerMm = style::metresPerMillimetre;
// Cliff pieces whose ends lie this close join into one cliff line.
constexpr float cliffJoin = 0.6f;
// Tracks meet where an end of one lies this close to another.
constexpr float junctionReach = 3.0f;
// Dashed paths are drawn solid this far (map millimetres) either side of a junction, so junctions read clearly.
constexpr double junctionStub = 1.0;
// Boulders lower than this are not mapped; from this height on a boulder is a large one.
constexpr float mappedBoulderHeight = 1.0f;
constexpr float largeBoulderHeight = 2.0f;
// A building with more than this much floor (map square millimetres) is drawn grey with a black outline.
constexpr double largeBuildingArea = 10.0;
constexpr double largeBuildingOutline = 0.21;
constexpr double edgeLineWidth = 0.15;

// Drops the height and keeps (x, z), so from here on a point's y is the world's z.
std::vector<base::Vector2> Flat(const std::vector<base::Vector3>& points) {
    std::vector<base::Vector2> flat;
    flat.reserve(points.size());
    for (const base::Vector3& p : points) {
        flat.push_back({p.x, p.z});
    }
    return flat;
}

base::Vector2 Flat(base::Vector3 p) {
    return {p.x, p.z};
}

// The corners go round the box in turn, so joining them in this order and closing gives an outline
// that does not cross itself.
std::vector<base::Vector2> Box(base::Vector2 centre, base::Vector2 axis, float halfLength, float halfWidth) {
    const base::Vector2 right = RightOf(axis);
    return {centre + axis * halfLength + right * halfWidth, centre - axis * halfLength + right * halfWidth,
            centre - axis * halfLength - right * halfWidth, centre + axis * halfLength - right * halfWidth};
}

// The part of a polyline between two arc lengths.
std::vector<base::Vector2> SubLine(const std::vector<base::Vector2>& points, float from, float to) {
    std::vector<base::Vector2> part;
    if (points.size() < 2 || to <= from) {
        return part;
    }
    part.push_back(PointAlong(points, from));
    float walked = 0.0f;
    for (size_t k = 1; k < points.size(); ++k) {
        walked += (points[k] - points[k - 1]).Magnitude();
        // Strict on both ends, so a vertex right at a cut is not added beside the point already
        // made there. With vertices at 0, 4 and 10, the part from 3 to 8 is the points at 3, 4 and
        // 8.
        if (walked > from && walked < to) {
            part.push_back(points[k]);
        }
    }
    part.push_back(PointAlong(points, to));
    return part;
}

// +1 when the inside of `ring` lies right of the line's first segment, -1 otherwise.
double InsideSide(const std::vector<base::Vector2>& line, const std::vector<base::Vector2>& ring) {
    // Too few points to tell a side: the right is the default.
    if (line.size() < 2 || ring.size() < 3) {
        return 1.0;
    }
    const base::Vector2 a = line[0];
    const base::Vector2 b = line[1];
    const base::Vector2 d = (b - a).Normalized();
    // Tests a point half a metre right of the first segment's middle. The middle is used because a
    // probe beside an end could fall past a corner of the ring.
    const base::Vector2 probe = (a + b) * 0.5f + RightOf(d) * 0.5f;
    return InsideRing(ring, probe) ? 1.0 : -1.0;
}

// One or more cliff pieces joined end to end. The outward direction is that of the first piece and
// serves the whole line.
struct CliffLine {
    std::vector<base::Vector2> foot;
    base::Vector2 outward;
};

// Each piece is compared just with the line before it, so pieces of one cliff join only if they
// follow one another in world.cliffs, the end b of one near the start a of the next.
std::vector<CliffLine> CliffLines(const World& world) {
    std::vector<CliffLine> lines;
    for (const Cliff& cliff : world.cliffs) {
        const base::Vector2 a = Flat(cliff.a);
        const base::Vector2 b = Flat(cliff.b);
        // For unit vectors 0.9 allows a turn of about 26 degrees. It is measured from the line's
        // first piece, so a long curving cliff starts a new line once it has turned that far in
        // total.
        if (!lines.empty() && (lines.back().foot.back() - a).Magnitude() < cliffJoin &&
            base::Vector2::Dot(lines.back().outward, cliff.outward) > 0.9f) {
            // The piece's own start is dropped; the end of the previous one stands for it, which
            // closes a gap smaller than cliffJoin.
            lines.back().foot.push_back(b);
            continue;
        }
        lines.push_back({{a, b}, cliff.outward});
    }
    return lines;
}

// The cliff's line sits on its face, its downhill edge along the foot.
std::vector<base::Vector2> CliffTop(const CliffLine& cliff) {
    std::vector<base::Vector2> top;
    // Half the line's width, from map millimetres to metres, since the pen strokes evenly to both
    // sides of the points.
    const float inset = static_cast<float>(style::cliffWidth * 0.5) * metresPerMm;
    for (const base::Vector2 p : cliff.foot) {
        top.push_back(p - cliff.outward * inset);
    }
    return top;
}

// Gives 1 when the direction points to the right of the line and -1 for the left, the same signs
// as InsideSide. The straight line from first to last point is used, so small bends do not change
// the answer.
double SideOf(const std::vector<base::Vector2>& line, base::Vector2 direction) {
    if (line.size() < 2) {
        return 1.0;
    }
    const base::Vector2 d = line.back() - line.front();
    return base::Vector2::Dot(RightOf(d.Normalized()), direction) >= 0.0f ? 1.0 : -1.0;
}

// Boulders in a field are left to the field's own pattern of triangles; PaintBoulders asks this
// before drawing a single one.
bool InBoulderField(const World& world, base::Vector2 p) {
    for (const Feature& feature : world.features) {
        if (feature.symbol == Symbol::BoulderField && feature.Covers(p, 1.5f)) {
            return true;
        }
    }
    return false;
}

void PaintNorthLines(const MapPen& pen) {
    const MapFrame& frame = pen.Frame();
    const float spacing = static_cast<float>(style::northLineSpacing) * metresPerMm;
    const float west = frame.origin.x;
    const float east = frame.origin.x + frame.MetresWide();
    // Starts at a whole multiple of the spacing in world x, so the lines keep their place on the
    // ground when the frame moves. With a spacing of 75 m and a west edge at 100, the first line
    // is at 150.
    for (float x = std::ceil(west / spacing) * spacing; x <= east; x += spacing) {
        pen.MoveTo({x, frame.origin.y});
        pen.LineTo({x, frame.origin.y + frame.MetresHigh()});
    }
    StrokeDef def;
    def.widthMm = style::northLineWidth;
    def.cap = LineCap::butt;
    pen.Stroke(style::black, def);
}

// Gathers the marked junctions, the track ends that touch another track and the points where two
// tracks cross. One place is often found in several of these ways, so a point within junctionReach
// of an earlier one is dropped, and marked junctions, added first, win.
std::vector<base::Vector2> Junctions(const World& world) {
    std::vector<base::Vector2> found;
    const auto add = [&](base::Vector2 p) {
        for (const base::Vector2 q : found) {
            if ((q - p).Magnitude() < junctionReach) {
                return;
            }
        }
        found.push_back(p);
    };
    for (const Feature* feature : world.FeaturesOf(Symbol::PathJunction)) {
        add(Flat(feature->position));
    }
    for (size_t a = 0; a < world.tracks.size(); ++a) {
        const std::vector<base::Vector2>& line = world.tracks[a].points;
        if (line.size() < 2) {
            continue;
        }
        // Runs over both orders of a pair, because an end of a touching b says nothing about an
        // end of b touching a.
        for (size_t b = 0; b < world.tracks.size(); ++b) {
            const std::vector<base::Vector2>& other = world.tracks[b].points;
            if (a == b || other.size() < 2) {
                continue;
            }
            for (const base::Vector2 end : {line.front(), line.back()}) {
                const PolylinePoint near = NearestOnPolyline(other, end);
                if (near.distance < junctionReach) {
                    add(near.point);
                }
            }
            // A crossing is the same seen from either track, so that costly test runs once per
            // pair.
            if (b < a) {
                continue;
            }
            for (size_t s = 1; s < line.size(); ++s) {
                for (size_t t = 1; t < other.size(); ++t) {
                    base::Vector2 at;
                    if (SegmentsIntersect(line[s - 1], line[s], other[t - 1], other[t], &at)) {
                        add(at);
                    }
                }
            }
        }
    }
    return found;
}

// The dash pattern of a path. PaintTracks also takes it with the dash set to 0 where a path has to
// run solid at the same width.
StrokeDef PathStroke(TrackKind kind) {
    StrokeDef def;
    def.cap = LineCap::butt;
    if (kind == TrackKind::SmallPath) {
        def.widthMm = style::smallPathWidth;
        def.dashMm = style::smallPathDash;
        def.gapMm = style::smallPathGap;
    } else {
        def.widthMm = style::footpathWidth;
        def.dashMm = style::footpathDash;
        def.gapMm = style::footpathGap;
    }
    // Half a dash in, so a path's ends are drawn.
    def.dashOffsetMm = def.dashMm * 0.5;
    return def;
}

// Draws in layers: black road bands, their brown middles, dashed paths, solid stubs at junctions,
// then bridges. Paths therefore lie over roads, and a bridge over the tracks it carries.
void PaintTracks(const MapPen& pen, const World& world) {
    // Roads: black edges with a pale brown middle, as wide as the road is at least.
    const double roadWidth =
        std::max(style::roadCoreWidth + 2.0 * style::roadEdgeWidth, 5.0 / static_cast<double>(metresPerMm));
    for (const Track& track : world.tracks) {
        if (track.kind == TrackKind::Road) {
            // Both road passes must work out the same width. If a map millimetre were 10 m, the 5
            // m minimum would be 0.5 mm and a road 8 m wide would be drawn 0.8 mm wide.
            const double width = std::max(roadWidth, static_cast<double>(track.width / metresPerMm));
            pen.Line(track.points, false);
            StrokeDef edge;
            edge.widthMm = width;
            edge.cap = LineCap::butt;
            pen.Stroke(style::black, edge);
        }
    }
    // A separate pass, after the black of every road: where two roads meet, the brown of one then
    // covers the black edge of the other and the junction is left open.
    for (const Track& track : world.tracks) {
        if (track.kind == TrackKind::Road) {
            const double width = std::max(roadWidth, static_cast<double>(track.width / metresPerMm));
            pen.Line(track.points, false);
            StrokeDef core;
            // Narrower by one edge on each side, which leaves that much of the black showing.
            core.widthMm = width - 2.0 * style::roadEdgeWidth;
            core.cap = LineCap::butt;
            pen.Stroke(style::brownHalf, core);
        }
    }
    for (const Track& track : world.tracks) {
        if (track.kind != TrackKind::Road) {
            pen.Line(track.points, false);
            pen.Stroke(style::black, PathStroke(track.kind));
        }
    }
    const float stub = static_cast<float>(junctionStub) * metresPerMm;
    for (const base::Vector2 junction : Junctions(world)) {
        for (const Track& track : world.tracks) {
            if (track.kind == TrackKind::Road || track.points.size() < 2) {
                continue;
            }
            const PolylinePoint near = NearestOnPolyline(track.points, junction);
            // The junction list covers the whole world, so paths that do not come near this one
            // are passed over.
            if (near.distance >= junctionReach) {
                continue;
            }
            const float length = PolylineLength(track.points);
            // Kept within the path's own length: for a junction 4 m from the start and a stub of
            // 10 m, the solid part runs from 0 to 14 m.
            pen.Line(SubLine(track.points, std::max(0.0f, near.along - stub), std::min(length, near.along + stub)),
                     false);
            StrokeDef solid = PathStroke(track.kind);
            solid.dashMm = 0.0;
            pen.Stroke(style::black, solid);
        }
    }
    for (const Crossing& crossing : world.crossings) {
        if (crossing.kind != CrossingKind::Bridge) {
            continue;
        }
        const base::Vector2 a = Flat(crossing.a);
        const base::Vector2 b = Flat(crossing.b);
        const base::Vector2 along = (b - a).Normalized();
        const base::Vector2 right = RightOf(along);
        // The minimum keeps the two side lines apart on a narrow bridge, which would otherwise
        // merge into one at map scale.
        const float half = std::max(crossing.width * 0.5f, 0.45f * metresPerMm);
        // The tick goes this far both outwards and along the bridge, so at 45 degrees its length
        // is 0.7 times the root of 2, about 0.99 of bridgeTick.
        const float tick = static_cast<float>(style::bridgeTick) * metresPerMm * 0.7f;
        // Each side is one line of four points: a tick splayed out at a, the edge of the bridge,
        // and a tick splayed out at b.
        for (const float side : {1.0f, -1.0f}) {
            const base::Vector2 s = right * (half * side);
            const base::Vector2 splay = right * (tick * side);
            pen.MoveTo(a + s + splay - along * tick);
            pen.LineTo(a + s);
            pen.LineTo(b + s);
            pen.LineTo(b + s + splay + along * tick);
        }
        StrokeDef def;
        def.widthMm = style::bridgeWidth;
        def.cap = LineCap::butt;
        pen.Stroke(style::black, def);
        // The path runs solid over the bridge.
        const Track* track = nullptr;
        // The crossing knows its track by name. With no match nothing more is drawn, and among
        // tracks of the same name the last one is taken.
        for (const Track& t : world.tracks) {
            if (t.name == crossing.track) {
                track = &t;
            }
        }
        // Roads are left out because they have no dashes to fill.
        if (track != nullptr && track->kind != TrackKind::Road) {
            pen.MoveTo(a);
            pen.LineTo(b);
            StrokeDef solid = PathStroke(track->kind);
            solid.dashMm = 0.0;
            pen.Stroke(style::black, solid);
        }
    }
}

void PaintCliffs(const MapPen& pen, const World& world) {
    for (const CliffLine& cliff : CliffLines(world)) {
        const std::vector<base::Vector2> top = CliffTop(cliff);
        pen.Line(top, false);
        StrokeDef line;
        line.widthMm = style::cliffWidth;
        pen.Stroke(style::black, line);
        MapPen::TagDef tags;
        tags.startMm = style::cliffTagSpacing * 0.5;
        tags.spacingMm = style::cliffTagSpacing;
        tags.lengthMm = style::cliffTagLength;
        // The tags must point down the slope, and whether that is right or left depends on the
        // direction in which the pieces were listed.
        tags.side = SideOf(top, cliff.outward);
        pen.Tags(top, tags);
        StrokeDef tag;
        tag.widthMm = style::cliffTagWidth;
        tag.cap = LineCap::butt;
        pen.Stroke(style::black, tag);
    }
}

void PaintBoulders(const MapPen& pen, const World& world) {
    for (const Boulder& boulder : world.boulders) {
        const base::Vector2 p = Flat(boulder.position);
        // A boulder 0.9 m high is left out, one of 1.5 m gets the small dot and one of 2.0 m the
        // large.
        if (boulder.height < mappedBoulderHeight || InBoulderField(world, p)) {
            continue;
        }
        pen.Dot(p, boulder.height >= largeBoulderHeight ? style::largeBoulderDiameter : style::boulderDiameter,
                style::black);
    }
    // The triangles go straight to cairo, which works in pixels here, so positions pass through
    // ToPixel and sizes through Px.
    cairo_t* cr = pen.Context();
    for (const Feature& feature : world.features) {
        if (feature.symbol != Symbol::BoulderField) {
            continue;
        }
        // Solid triangles on a jittered grid over the field, each turned at random; the same field always gets the
        // same pattern.
        const uint64_t seed = static_cast<uint64_t>(std::lround(feature.position.x * 10.0f)) * 1000003u +
                              static_cast<uint64_t>(std::lround(feature.position.z * 10.0f));
        base::Rng rng(seed);
        const float spacing = static_cast<float>(style::boulderFieldSpacing) * metresPerMm;
        const base::Vector2 centre = Flat(feature.position);
        const base::Vector2 right = RightOf(feature.axis);
        // Rounded up so the grid covers the field, with at least one cell. A field 50 m long with
        // a spacing of 12 m gets 5 cells, 60 m in all, centred so that the first cell's middle is
        // at -24 m.
        const int along = std::max(1, static_cast<int>(std::ceil(2.0f * feature.halfLength / spacing)));
        const int across = std::max(1, static_cast<int>(std::ceil(2.0f * feature.halfWidth / spacing)));
        for (int a = 0; a < along; ++a) {
            for (int b = 0; b < across; ++b) {
                // A shift of at most 0.3 of the spacing each way leaves neighbours along a row at
                // least 0.4 of it apart, centre to centre.
                const float u = (static_cast<float>(a) + 0.5f) * spacing - static_cast<float>(along) * spacing * 0.5f +
                                rng.Range(-0.3f, 0.3f) * spacing;
                const float v = (static_cast<float>(b) + 0.5f) * spacing - static_cast<float>(across) * spacing * 0.5f +
                                rng.Range(-0.3f, 0.3f) * spacing;
                const base::Vector2 p = centre + feature.axis * u + right * v;
                const double side = pen.Px(style::boulderFieldTriangle * static_cast<double>(rng.Range(0.75f, 1.1f)));
                const double turn = static_cast<double>(rng.Range(0.0f, 2.0f * std::numbers::pi_v<float>));
                // Tested after the random numbers are drawn, so each cell uses up the same four
                // and a skipped triangle does not change those that follow.
                if (!feature.Covers(p, 0.0f)) {
                    continue;
                }
                const base::Vector2 q = pen.ToPixel(p);
                // From the side of an equal-sided triangle to the distance of its corners from the
                // centre: a side of 3 gives about 1.73.
                const double r = side / std::sqrt(3.0);
                for (int k = 0; k < 3; ++k) {
                    const double angle = turn + static_cast<double>(k) * 2.0 * std::numbers::pi / 3.0;
                    const double x = static_cast<double>(q.x) + r * std::cos(angle);
                    const double y = static_cast<double>(q.y) + r * std::sin(angle);
                    if (k == 0) {
                        cairo_move_to(cr, x, y);
                    } else {
                        cairo_line_to(cr, x, y);
                    }
                }
                cairo_close_path(cr);
            }
        }
        pen.Fill(style::black);
    }
}

void PaintBuildings(const MapPen& pen, const World& world) {
    // Half the smallest side in metres, to compare with the half sizes below. A hut too small to
    // see on the map is enlarged to it, each side on its own.
    const float smallest = static_cast<float>(style::smallestBuilding) * metresPerMm * 0.5f;
    for (const Building& building : world.buildings) {
        const float halfLength = std::max(building.halfLength, smallest);
        const float halfWidth = std::max(building.halfWidth, smallest);
        const std::vector<base::Vector2> box = Box(Flat(building.centre), building.axis, halfLength, halfWidth);
        // Floor area on the map, after the enlargement. If a millimetre were 10 m, half sizes of
        // 20 and 15 m would make 1200 square metres, or 12 square millimetres, and the building
        // would be grey.
        const double area =
            4.0 * static_cast<double>(halfLength * halfWidth) / static_cast<double>(metresPerMm * metresPerMm);
        pen.Line(box, true);
        if (area > largeBuildingArea) {
            pen.Fill(style::greyBuilding);
            // The outline goes on after the grey, so the inner half of its width is not covered.
            pen.Line(box, true);
            StrokeDef outline;
            outline.widthMm = largeBuildingOutline;
            outline.join = LineJoin::miter;
            pen.Stroke(style::black, outline);
        } else {
            pen.Fill(style::black);
        }
    }
    // Ruins have a minimum size of their own and are never filled, just outlined with dashes.
    const float smallestRuin = static_cast<float>(style::smallestRuin) * metresPerMm * 0.5f;
    for (const Ruin& ruin : world.ruins) {
        pen.Line(Box(Flat(ruin.centre), ruin.axis, std::max(ruin.halfLength, smallestRuin),
                     std::max(ruin.halfWidth, smallestRuin)),
                 true);
        StrokeDef def;
        def.widthMm = style::ruinWidth;
        def.dashMm = style::ruinDash;
        def.gapMm = style::ruinGap;
        def.cap = LineCap::butt;
        def.join = LineJoin::miter;
        pen.Stroke(style::black, def);
    }
}

// A fence line with pairs of slanted tags on one side: 1 for the right of the points' direction,
// -1 for the left, as InsideSide gives it.
void PaintFence(const MapPen& pen, const std::vector<base::Vector2>& points, double side) {
    pen.Line(points, false);
    StrokeDef line;
    line.widthMm = style::fenceWidth;
    pen.Stroke(style::black, line);
    MapPen::TagDef tags;
    tags.spacingMm = style::fenceTagSpacing;
    tags.lengthMm = style::fenceTagLength;
    tags.side = side;
    tags.slant = 0.5;
    for (const double offset : {-0.5, 0.5}) {
        // Puts the two tags of a pair evenly about the middle of each spacing. With a spacing of 4
        // and a pair distance of 1 they start at 1.5 and 2.5 and repeat every 4.
        tags.startMm = style::fenceTagSpacing * 0.5 + offset * style::fenceTagPair;
        pen.Tags(points, tags);
    }
    StrokeDef tag;
    tag.widthMm = style::fenceWidth * 0.6;
    tag.cap = LineCap::butt;
    pen.Stroke(style::black, tag);
}

}  // namespace

// The shores go into one path and are filled together. By the even-odd rule an island's ring
// inside a lake's becomes a hole, whichever way the two run, and cairo closes an open shore with a
// straight line for the fill.
void PaintWaterAreas(const MapPen& pen, const std::vector<Isoline>& shores) {
    for (const Isoline& shore : shores) {
        pen.Line(shore.points, shore.closed);
    }
    cairo_set_fill_rule(pen.Context(), CAIRO_FILL_RULE_EVEN_ODD);
    pen.Fill(style::waterBlue);
    // The fill rule belongs to the context and outlasts this call, so it is put back for later
    // fills.
    cairo_set_fill_rule(pen.Context(), CAIRO_FILL_RULE_WINDING);
}

// Draws the shapes that relief must keep clear of: water with its bank line, cliffs, earth banks
// and buildings. The caller has to set the cairo operator beforehand, since nothing here does;
// with cairo's default one the shapes would come out black.
void CutReliefAround(const MapPen& pen, const World& world, const std::vector<Isoline>& shores) {
    cairo_t* cr = pen.Context();
    // Every cut is drawn in an opaque colour; the operator decides what it does.
    const base::Color cut = style::black;
    for (const Isoline& shore : shores) {
        pen.Line(shore.points, shore.closed);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The path is kept, because the band along the shore is stroked on the same lines.
    cairo_fill_preserve(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    StrokeDef shoreBand;
    shoreBand.widthMm = style::bankLineWidth + 2.0 * style::knollClearance;
    pen.Stroke(cut, shoreBand);
    for (const CliffLine& cliff : CliffLines(world)) {
        // The band covers the cliff's line and its tags down the slope.
        const std::vector<base::Vector2> top = CliffTop(cliff);
        // The cliff's line is at the top and its tags hang down one side, so the band is centred
        // half a tag lower. With tags of 1.0, a line of 0.6 and a clearance of 0.2 it is 2.0 wide,
        // from 0.5 above the line's middle to 1.5 below.
        const float down = static_cast<float>(style::cliffTagLength * 0.5) * metresPerMm;
        std::vector<base::Vector2> middle;
        middle.reserve(top.size());
        for (const base::Vector2 p : top) {
            middle.push_back(p + cliff.outward * down);
        }
        pen.Line(middle, false);
        StrokeDef band;
        band.widthMm = style::cliffTagLength + style::cliffWidth + 2.0 * style::knollClearance;
        band.cap = LineCap::round;
        pen.Stroke(cut, band);
    }
    for (const Feature* bank : world.FeaturesOf(Symbol::EarthBank)) {
        const base::Vector2 c = Flat(bank->position);
        pen.MoveTo(c - bank->axis * bank->halfLength);
        pen.LineTo(c + bank->axis * bank->halfLength);
        StrokeDef band;
        // Two tag lengths wide about the bank's line, so the tags are covered on whichever side
        // PaintEarthBanks hangs them.
        band.widthMm = 2.0 * style::earthBankTagLength + 2.0 * style::knollClearance;
        pen.Stroke(cut, band);
    }
    for (const Building& building : world.buildings) {
        pen.Line(Box(Flat(building.centre), building.axis, building.halfLength, building.halfWidth), true);
        pen.Fill(cut);
    }
}

void PaintEarthBanks(const MapPen& pen, const World& world) {
    for (const Feature* bank : world.FeaturesOf(Symbol::EarthBank)) {
        const base::Vector2 c = Flat(bank->position);
        const std::vector<base::Vector2> line{c - bank->axis * bank->halfLength, c + bank->axis * bank->halfLength};
        // Tags hang on the low side.
        const base::Vector2 right = RightOf(bank->axis);
        // Far enough out to read the ground beside the bank and not the bank itself: twice its
        // half width, and at least 3 m for a narrow one.
        const float probe = std::max(3.0f, bank->halfWidth * 2.0f);
        const float rightHeight = world.heights.HeightAt(c.x + right.x * probe, c.y + right.y * probe);
        const float leftHeight = world.heights.HeightAt(c.x - right.x * probe, c.y - right.y * probe);
        pen.Line(line, false);
        StrokeDef top;
        top.widthMm = style::earthBankWidth;
        pen.Stroke(style::brown, top);
        MapPen::TagDef tags;
        tags.startMm = style::earthBankTagSpacing * 0.5;
        tags.spacingMm = style::earthBankTagSpacing;
        tags.lengthMm = style::earthBankTagLength;
        // On level ground the heights are equal and the tags go to the left.
        tags.side = rightHeight < leftHeight ? 1.0 : -1.0;
        pen.Tags(line, tags);
        StrokeDef tag;
        tag.widthMm = style::earthBankTagWidth;
        tag.cap = LineCap::butt;
        pen.Stroke(style::brown, tag);
    }
}

void PaintStreams(const MapPen& pen, const World& world) {
    for (const Stream& stream : world.streams) {
        if (stream.isRiver) {
            continue;
        }
        pen.Line(Flat(stream.points), false);
        StrokeDef def;
        // The line has just two weights, changing at a width of 2 m; it does not grow with the
        // stream.
        def.widthMm = stream.width >= 2.0f ? style::streamWidth : style::smallStreamWidth;
        pen.Stroke(style::blue, def);
    }
}

void PaintGreenPoints(const MapPen& pen, const World& world) {
    for (const Feature* tree : world.FeaturesOf(Symbol::DistinctiveTree)) {
        const base::Vector2 p = Flat(tree->position);
        // The disc of paper colour comes first and clears what lies under the tree, so the green
        // ring stands out.
        pen.Dot(p, style::largeTreeHalo, style::paper);
        // The stroke is centred on the circle, so half its width is taken off the radius: a
        // diameter of 1.0 with a ring of 0.2 gives 0.4, and the outer edge falls at 0.5.
        pen.Circle(p, (style::largeTreeDiameter - style::largeTreeRing) * 0.5);
        StrokeDef ring;
        ring.widthMm = style::largeTreeRing;
        pen.Stroke(style::greenFull, ring);
    }
}

// The order here is the layering: north lines lowest, then shore lines, tracks, cliffs, boulders
// and buildings, with the fences on top.
void PaintBlackDetail(const MapPen& pen, const World& world, const std::vector<Isoline>& shores) {
    PaintNorthLines(pen);
    for (const Isoline& shore : shores) {
        pen.Line(shore.points, shore.closed);
    }
    StrokeDef bank;
    bank.widthMm = style::bankLineWidth;
    pen.Stroke(style::black, bank);
    PaintTracks(pen, world);
    PaintCliffs(pen, world);
    PaintBoulders(pen, world);
    PaintBuildings(pen, world);
    for (const Fence& fence : world.fences) {
        // Fences on the world's edge are left for PaintMapEdge, which draws them after it has
        // blanked the ground outside; a single point makes no line.
        if (fence.isEdge || fence.points.size() < 2) {
            continue;
        }
        // A fence whose ends lie within half a metre counts as a ring, and its tags point inwards.
        // An open one has no inside, so its tags go to the right.
        const bool closed = fence.points.size() > 2 && (fence.points.front() - fence.points.back()).Magnitude() < 0.5f;
        PaintFence(pen, fence.points, closed ? InsideSide(fence.points, fence.points) : 1.0);
    }
}

// Returns the lines of the map's detail in world metres, without drawing. Cliffs are given by
// their drawn line and not their foot, rivers are left out, and fences on the world's edge are
// included. The points are copies, so they do not depend on the world afterwards.
std::vector<std::vector<base::Vector2>> DetailLinesOf(const World& world) {
    std::vector<std::vector<base::Vector2>> lines;
    for (const Track& track : world.tracks) {
        lines.push_back(track.points);
    }
    for (const Stream& stream : world.streams) {
        if (!stream.isRiver) {
            lines.push_back(Flat(stream.points));
        }
    }
    for (const Fence& fence : world.fences) {
        lines.push_back(fence.points);
    }
    for (const CliffLine& cliff : CliffLines(world)) {
        lines.push_back(CliffTop(cliff));
    }
    for (const Feature* bank : world.FeaturesOf(Symbol::EarthBank)) {
        const base::Vector2 c = Flat(bank->position);
        lines.push_back({c - bank->axis * bank->halfLength, c + bank->axis * bank->halfLength});
    }
    return lines;
}

// Blanks what lies outside the world's edge, then draws the edge line and its fences over the
// cleared paper. It covers what was painted there earlier, so anything drawn afterwards is not
// trimmed. An edge of fewer than three points leaves the map untouched, fences included.
void PaintMapEdge(const MapPen& pen, const World& world) {
    const std::vector<base::Vector2> edge = world.EdgePolygon();
    if (edge.size() < 3) {
        return;
    }
    cairo_t* cr = pen.Context();
    const MapFrame& frame = pen.Frame();
    // The whole sheet in pixels, in one path with the edge polygon. Ground within the polygon lies
    // inside both shapes and is left alone by the even-odd rule; ground outside it lies in the
    // sheet alone and is filled.
    cairo_rectangle(cr, 0.0, 0.0, frame.width, frame.height);
    pen.Line(edge, true);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pen.Fill(style::paper);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    pen.Line(edge, true);
    StrokeDef line;
    line.widthMm = edgeLineWidth;
    line.join = LineJoin::miter;
    pen.Stroke(style::black, line);
    for (const Fence& fence : world.fences) {
        if (fence.isEdge && fence.points.size() >= 2) {
            // The side is tested against the world's edge and not the fence's own points, because
            // one such fence may be just a part of the boundary.
            PaintFence(pen, fence.points, InsideSide(fence.points, edge));
        }
    }
}

}  // namespace kite::content

#include "content/map/relief_map.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/map/contour_tracer.h"
#include "content/map/map_lines.h"
#include "content/map/map_style.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

namespace style = map_style;

constexpr float metresPerMm = style::metresPerMillimetre;
// Traced lines are smoothed this many passes and thinned to points this far apart.
constexpr int smoothingPasses = 3;
// Form lines lie on gentle ground, where a line can move a little without saying anything else: smoothed harder,
// they show the shape rather than every hummock.
constexpr int formLinePasses = 8;
constexpr float pointSpacing = 0.7f;
// A form line is drawn where the contours either side of it lie at least this far apart (map millimetres): there
// the contours alone leave the shape of the ground unsaid.
constexpr float formLineContourGapMm = 3.5f;
// A form line shows a landform the contours leave unsaid: a spur, a re-entrant, a terrace's edge. It is drawn where
// it bends at least this far (metres) off the chord of its own stretch this long either way; on an even slope it
// would only repeat the contours either side.
constexpr float formLineBendWindow = 15.0f;
constexpr float formLineBend = 2.0f;
constexpr float formLineLandformReach = 10.0f;
// Kept stretches of form line reach this far past the bend either way, and gaps shorter than this between two
// stretches are closed, so form lines do not flicker on and off.
constexpr float formLineReach = 12.0f;
constexpr float formLineBridge = 25.0f;
// A closed form line no longer than this is a knoll or a depression between two contours, kept whole when the
// landform is one: at least this much larger than the smallest contour ring, and its top (or bottom) at least this
// far above (or below) the form line, so a metre or more from the contour beyond. Smaller ones are hummocks of the
// ground a mapper leaves out, or point symbols when they are features.
constexpr float formLineRingLength = 60.0f;
constexpr float formLineRingGrowth = 1.5f;
constexpr float formLineRingRise = 0.5f;
// A kept stretch of open form line shorter than this says nothing of a landform.
constexpr float shortestFormLineStretch = 30.0f;
// A contour ring counts as a feature's own when it is at most this much larger than the feature.
constexpr float ownRingGrowth = 2.0f;
constexpr float ownRingSlack = 10.0f;
// Depressions longer than this get two slope ticks.
constexpr float twoTickPerimeter = 80.0f;
// A stream's trench reaches this far beyond its water on either side.
constexpr float streamBankReach = 4.0f;

// Streams run in a trench cut into the ground, which would send contours along both banks for the whole length of
// the stream. The ground is traced as it lay before the cut: across the trench, straight from bank to bank.
void FillStreamBeds(const World& world, std::vector<float>& values) {
    const Heightfield& heights = world.heights;
    for (const Stream& stream : world.streams) {
        if (stream.isRiver || stream.points.size() < 2) {
            continue;
        }
        std::vector<base::Vector2> line;
        for (const base::Vector3& p : stream.points) {
            line.push_back({p.x, p.z});
        }
        const float reach = stream.width * 0.5f + streamBankReach;
        base::Vector2 lo = line.front();
        base::Vector2 hi = lo;
        for (const base::Vector2 p : line) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const Heightfield::Range range =
            heights.SamplesIn(lo - base::Vector2(reach, reach), hi + base::Vector2(reach, reach));
        for (int j = range.jBegin; j < range.jEnd; ++j) {
            for (int i = range.iBegin; i < range.iEnd; ++i) {
                const base::Vector2 p = heights.SamplePosition(i, j);
                const PolylinePoint near = NearestOnPolyline(line, p);
                if (near.distance >= reach) {
                    continue;
                }
                base::Vector2 across = p - near.point;
                if (near.distance < 1e-3f) {
                    const base::Vector2 a = line[static_cast<size_t>(near.segment)];
                    const base::Vector2 b = line[static_cast<size_t>(near.segment) + 1];
                    across = RightOf((b - a).Normalized());
                } else {
                    across = across / near.distance;
                }
                const base::Vector2 bankA = near.point + across * reach;
                const base::Vector2 bankB = near.point - across * reach;
                const float t = (reach + near.distance) / (2.0f * reach);
                const float before = heights.HeightAt(bankB.x, bankB.y) +
                                     (heights.HeightAt(bankA.x, bankA.y) - heights.HeightAt(bankB.x, bankB.y)) * t;
                float& value = values[static_cast<size_t>(j) * static_cast<size_t>(heights.Width()) + i];
                value = std::max(value, before);
            }
        }
    }
}

ScalarGrid SmoothedHeights(const World& world) {
    const Heightfield& heights = world.heights;
    ScalarGrid grid;
    grid.origin = heights.Origin();
    grid.cellSize = Heightfield::cellSize;
    grid.width = heights.Width();
    grid.depth = heights.Depth();
    const int w = grid.width;
    const int d = grid.depth;
    std::vector<float> raw = heights.Heights();
    FillStreamBeds(world, raw);
    const auto rawAt = [&](int i, int j) { return raw[static_cast<size_t>(j) * static_cast<size_t>(w) + i]; };
    std::vector<float> rows(raw.size());
    // A 1-2-1 binomial filter each way: tracing noise of a metre's size goes, knolls of ten metres stay.
    for (int j = 0; j < d; ++j) {
        for (int i = 0; i < w; ++i) {
            const float a = rawAt(std::max(i - 1, 0), j);
            const float b = rawAt(i, j);
            const float c = rawAt(std::min(i + 1, w - 1), j);
            rows[static_cast<size_t>(j) * static_cast<size_t>(w) + i] = (a + 2.0f * b + c) * 0.25f;
        }
    }
    grid.values.resize(rows.size());
    for (int j = 0; j < d; ++j) {
        for (int i = 0; i < w; ++i) {
            const auto at = [&](int q) { return rows[static_cast<size_t>(q) * static_cast<size_t>(w) + i]; };
            grid.values[static_cast<size_t>(j) * static_cast<size_t>(w) + i] =
                (at(std::max(j - 1, 0)) + 2.0f * at(j) + at(std::min(j + 1, d - 1))) * 0.25f;
        }
    }
    return grid;
}

float SampleGrid(const ScalarGrid& grid, base::Vector2 p) {
    const float fx = std::clamp((p.x - grid.origin.x) / grid.cellSize, 0.0f, static_cast<float>(grid.width - 1));
    const float fz = std::clamp((p.y - grid.origin.y) / grid.cellSize, 0.0f, static_cast<float>(grid.depth - 1));
    const int i = std::min(static_cast<int>(fx), grid.width - 2);
    const int j = std::min(static_cast<int>(fz), grid.depth - 2);
    const float tx = fx - static_cast<float>(i);
    const float tz = fz - static_cast<float>(j);
    const float south = grid.At(i, j) + (grid.At(i + 1, j) - grid.At(i, j)) * tx;
    const float north = grid.At(i, j + 1) + (grid.At(i + 1, j + 1) - grid.At(i, j + 1)) * tx;
    return south + (north - south) * tz;
}

float Slope(const ScalarGrid& grid, base::Vector2 p) {
    constexpr float step = 2.0f;
    const base::Vector2 lo = grid.origin;
    const base::Vector2 hi =
        grid.origin +
        base::Vector2(static_cast<float>(grid.width - 1), static_cast<float>(grid.depth - 1)) * grid.cellSize;
    // Differences over the part of the step that lies on the grid, so the border does not read as flat.
    const float west = std::max(lo.x, p.x - step);
    const float east = std::min(hi.x, p.x + step);
    const float south = std::max(lo.y, p.y - step);
    const float north = std::min(hi.y, p.y + step);
    const float dx =
        east > west ? (SampleGrid(grid, {east, p.y}) - SampleGrid(grid, {west, p.y})) / (east - west) : 0.0f;
    const float dz =
        north > south ? (SampleGrid(grid, {p.x, north}) - SampleGrid(grid, {p.x, south})) / (north - south) : 0.0f;
    return std::sqrt(dx * dx + dz * dz);
}

bool IsKnollRing(const ReliefLine& line) {
    // Running with the higher ground on the right, a clockwise ring has its inside higher.
    return line.closed && SignedArea2(line.points) < 0.0f;
}

bool IsDepressionRing(const ReliefLine& line) {
    return line.closed && SignedArea2(line.points) > 0.0f;
}

bool TooSmallRing(const ReliefLine& line, float growth = 1.0f) {
    const LineExtent extent = MeasureExtent(line.points);
    const float mm = growth * metresPerMm;
    if (IsKnollRing(line)) {
        return extent.length < static_cast<float>(style::smallestKnollLength) * mm ||
               extent.width < static_cast<float>(style::smallestKnollWidth) * mm;
    }
    return extent.length < static_cast<float>(style::smallestDepressionLength) * mm ||
           extent.width < static_cast<float>(style::smallestDepressionWidth) * mm;
}

// How far the ground inside a ring rises above it (a knoll) or falls below it (a depression).
float RingRise(const ScalarGrid& grid, const ReliefLine& ring) {
    base::Vector2 lo = ring.points.front();
    base::Vector2 hi = lo;
    for (const base::Vector2 p : ring.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const int i0 = std::max(0, static_cast<int>(std::floor((lo.x - grid.origin.x) / grid.cellSize)));
    const int i1 = std::min(grid.width - 1, static_cast<int>(std::ceil((hi.x - grid.origin.x) / grid.cellSize)));
    const int j0 = std::max(0, static_cast<int>(std::floor((lo.y - grid.origin.y) / grid.cellSize)));
    const int j1 = std::min(grid.depth - 1, static_cast<int>(std::ceil((hi.y - grid.origin.y) / grid.cellSize)));
    const bool knoll = IsKnollRing(ring);
    float rise = 0.0f;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const base::Vector2 p =
                grid.origin + base::Vector2(static_cast<float>(i), static_cast<float>(j)) * grid.cellSize;
            if (InsideRing(ring.points, p)) {
                rise = std::max(rise, knoll ? grid.At(i, j) - ring.level : ring.level - grid.At(i, j));
            }
        }
    }
    return rise;
}

bool AllUnderWater(const World& world, const std::vector<base::Vector2>& points) {
    return std::all_of(points.begin(), points.end(),
                       [&](base::Vector2 p) { return world.ground.ClassAt(p.x, p.y) == GroundClass::Water; });
}

// The features a form line may be needed to show: the shapes of the ground.
std::vector<const Feature*> LandformsOf(const World& world) {
    std::vector<const Feature*> landforms;
    for (const Feature& feature : world.features) {
        switch (feature.symbol) {
            case Symbol::Depression:
            case Symbol::Hill:
            case Symbol::ReEntrant:
            case Symbol::Spur:
            case Symbol::Saddle:
            case Symbol::Terrace:
            case Symbol::Knoll:
                landforms.push_back(&feature);
                break;
            default:
                break;
        }
    }
    return landforms;
}

// How far the point k of a line lies off the chord between the points a window's length before and after it along
// the line; nothing where the line is too short to have the window either way.
template <typename Gap>
float BendAt(const ReliefLine& line, size_t k, const Gap& gap) {
    const size_t n = line.points.size();
    size_t before = k;
    size_t after = k;
    for (size_t step = 1; step < n; ++step) {
        const size_t q = (k + n - step) % n;
        if ((!line.closed && step > k) || gap(q, k) > formLineBendWindow) {
            break;
        }
        before = q;
    }
    for (size_t step = 1; step < n; ++step) {
        const size_t q = (k + step) % n;
        if ((!line.closed && k + step >= n) || gap(k, q) > formLineBendWindow) {
            break;
        }
        after = q;
    }
    if (before == k || after == k || before == after) {
        return 0.0f;
    }
    const base::Vector2 a = line.points[before];
    const base::Vector2 chord = line.points[after] - a;
    const float length = chord.Magnitude();
    if (length < 1e-3f) {
        return 0.0f;
    }
    const base::Vector2 off = line.points[k] - a;
    return std::fabs(off.x * chord.y - off.y * chord.x) / length;
}

// Splits a form line into the stretches worth drawing.
void KeepLandformStretches(const ScalarGrid& grid, float interval, const std::vector<const Feature*>& landforms,
                           ReliefLine line, std::vector<ReliefLine>& out) {
    const size_t n = line.points.size();
    if (line.closed && LineLength(line.points, true) <= formLineRingLength) {
        if (!TooSmallRing(line, formLineRingGrowth) && RingRise(grid, line) >= formLineRingRise) {
            out.push_back(std::move(line));
        }
        return;
    }
    const float steepest = interval / (formLineContourGapMm * metresPerMm);
    std::vector<float> along(n, 0.0f);
    for (size_t k = 1; k < n; ++k) {
        along[k] = along[k - 1] + (line.points[k] - line.points[k - 1]).Magnitude();
    }
    const float total = along.back() + (line.closed ? (line.points.front() - line.points.back()).Magnitude() : 0.0f);
    // Distance along the line (wrapping round a ring) between points a and b, a before b.
    const auto gap = [&](size_t a, size_t b) { return b >= a ? along[b] - along[a] : total - along[a] + along[b]; };
    std::vector<uint8_t> gentle(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const base::Vector2 p = line.points[k];
        const bool nearLandform = std::any_of(landforms.begin(), landforms.end(),
                                              [&](const Feature* f) { return f->Covers(p, formLineLandformReach); });
        gentle[k] = nearLandform && Slope(grid, p) < steepest && BendAt(line, k, gap) >= formLineBend ? 1 : 0;
    }
    std::vector<uint8_t> keep(gentle);
    // Grow each gentle run by the reach, then close short gaps, walking the points as a sequence.
    for (size_t k = 0; k < n; ++k) {
        if (gentle[k] == 0) {
            continue;
        }
        for (size_t step = 1; step < n; ++step) {
            const size_t q = (k + step) % n;
            if ((!line.closed && k + step >= n) || gap(k, q) > formLineReach) {
                break;
            }
            keep[q] = 1;
        }
        for (size_t step = 1; step < n; ++step) {
            const size_t q = (k + n - step) % n;
            if ((!line.closed && step > k) || gap(q, k) > formLineReach) {
                break;
            }
            keep[q] = 1;
        }
    }
    std::vector<uint8_t> bridged(keep);
    for (size_t k = 0; k < n; ++k) {
        if (keep[k] == 0 || keep[(k + 1) % n] != 0 || (!line.closed && k + 1 == n)) {
            continue;
        }
        // k ends a kept run: find where the next one starts.
        size_t q = (k + 1) % n;
        size_t steps = 1;
        while (keep[q] == 0 && steps < n && (line.closed || q + 1 < n)) {
            q = (q + 1) % n;
            ++steps;
        }
        if (keep[q] != 0 && gap(k, q) < formLineBridge) {
            for (size_t r = (k + 1) % n; r != q; r = (r + 1) % n) {
                bridged[r] = 1;
            }
        }
    }
    if (std::all_of(bridged.begin(), bridged.end(), [](uint8_t v) { return v != 0; })) {
        out.push_back(std::move(line));
        return;
    }
    // Runs of kept points; on a ring, start just after a dropped point so no run is split at the seam.
    size_t first = 0;
    if (line.closed) {
        while (bridged[first] != 0) {
            ++first;
        }
    }
    const float shortest = std::max(static_cast<float>(style::shortestFormLine) * metresPerMm, shortestFormLineStretch);
    ReliefLine piece;
    piece.kind = ReliefLineKind::FormLine;
    piece.level = line.level;
    const auto flush = [&]() {
        if (piece.points.size() >= 2 && LineLength(piece.points, false) >= shortest) {
            out.push_back(piece);
        }
        piece.points.clear();
    };
    for (size_t step = 0; step < n; ++step) {
        const size_t k = (first + step) % n;
        if (bridged[k] != 0) {
            piece.points.push_back(line.points[k]);
        } else {
            flush();
        }
    }
    flush();
}

// The smallest kept ring of the given kind around p that is no more than a little larger than the feature.
const ReliefLine* OwnRing(const std::vector<ReliefLine>& lines, const Feature& feature, bool knoll) {
    const base::Vector2 p{feature.position.x, feature.position.z};
    const float largest = 2.0f * feature.halfLength * ownRingGrowth + ownRingSlack;
    const ReliefLine* best = nullptr;
    float bestLength = 1e30f;
    for (const ReliefLine& line : lines) {
        if ((knoll ? !IsKnollRing(line) : !IsDepressionRing(line)) || !InsideRing(line.points, p)) {
            continue;
        }
        const LineExtent extent = MeasureExtent(line.points);
        if (extent.length <= largest && extent.length < bestLength) {
            best = &line;
            bestLength = extent.length;
        }
    }
    return best;
}

void AddTicks(const World& world, const ReliefLine& ring, std::vector<SlopeTick>& ticks) {
    // A depression holding water is the water's basin; the bank line says enough.
    const base::Vector2 centre = RingCentroid(ring.points);
    if (world.ground.ClassAt(centre.x, centre.y) == GroundClass::Water) {
        return;
    }
    const size_t n = ring.points.size();
    // The southernmost point, and for a long ring the northernmost too: ticks where they read clearly.
    size_t south = 0;
    size_t north = 0;
    for (size_t k = 1; k < n; ++k) {
        if (ring.points[k].y < ring.points[south].y) {
            south = k;
        }
        if (ring.points[k].y > ring.points[north].y) {
            north = k;
        }
    }
    const auto tickAt = [&](size_t k) {
        const base::Vector2 d = (ring.points[(k + 1) % n] - ring.points[(k + n - 1) % n]).Normalized();
        // The lower side is on the left of the running direction.
        ticks.push_back({ring.points[k], base::Vector2(-d.y, d.x), ring.kind});
    };
    tickAt(south);
    if (LineLength(ring.points, true) > twoTickPerimeter && north != south) {
        tickAt(north);
    }
}

// The part of the segment from a to b inside a circle, as shares of its length; empty when it misses.
std::pair<float, float> InsideCircle(base::Vector2 a, base::Vector2 b, base::Vector2 centre, float radius) {
    const base::Vector2 d = b - a;
    const base::Vector2 f = a - centre;
    const float aa = base::Vector2::Dot(d, d);
    const float bb = 2.0f * base::Vector2::Dot(f, d);
    const float cc = base::Vector2::Dot(f, f) - radius * radius;
    const float discriminant = bb * bb - 4.0f * aa * cc;
    if (aa < 1e-12f || discriminant <= 0.0f) {
        return {1.0f, 0.0f};
    }
    const float root = std::sqrt(discriminant);
    return {std::max(0.0f, (-bb - root) / (2.0f * aa)), std::min(1.0f, (-bb + root) / (2.0f * aa))};
}

// Cuts every line where it passes within the clearance of a point symbol, as a mapper breaks a contour for a dot
// rather than bend it round: the pieces left keep the line's own course. A ring cut open becomes an open line.
void CutAround(base::Vector2 centre, float clearance, std::vector<ReliefLine>& lines) {
    std::vector<ReliefLine> kept;
    for (ReliefLine& line : lines) {
        const size_t n = line.points.size();
        const size_t segments = line.closed ? n : n - 1;
        // Start a ring at a point outside the clearance, so no piece is split at the seam.
        size_t first = 0;
        while (first < n && (line.points[first] - centre).Magnitude() < clearance) {
            ++first;
        }
        bool cut = false;
        for (size_t k = 0; k < segments && !cut; ++k) {
            const auto [t0, t1] = InsideCircle(line.points[k], line.points[(k + 1) % n], centre, clearance);
            cut = t0 < t1;
        }
        if (!cut) {
            kept.push_back(std::move(line));
            continue;
        }
        if (first == n) {
            continue;
        }
        ReliefLine piece;
        piece.kind = line.kind;
        piece.level = line.level;
        const auto flush = [&]() {
            if (piece.points.size() >= 2 && LineLength(piece.points, false) >= 2.0f) {
                kept.push_back(piece);
            }
            piece.points.clear();
        };
        const size_t start = line.closed ? first : 0;
        for (size_t step = 0; step < segments; ++step) {
            const size_t k = (start + step) % n;
            const base::Vector2 a = line.points[k];
            const base::Vector2 b = line.points[(k + 1) % n];
            if (piece.points.empty() && (a - centre).Magnitude() >= clearance) {
                piece.points.push_back(a);
            }
            const auto [t0, t1] = InsideCircle(a, b, centre, clearance);
            if (t0 < t1) {
                if (t0 > 0.0f) {
                    piece.points.push_back(a + (b - a) * t0);
                }
                flush();
                if (t1 < 1.0f) {
                    piece.points.push_back(a + (b - a) * t1);
                }
            }
            if (!piece.points.empty() && (b - centre).Magnitude() >= clearance) {
                piece.points.push_back(b);
            }
        }
        flush();
    }
    lines = std::move(kept);
}

}  // namespace

float PointSymbolClearance(ReliefPointKind kind) {
    double reach = style::knollDiameter * 0.5;
    switch (kind) {
        case ReliefPointKind::Knoll:
            break;
        case ReliefPointKind::ElongatedKnoll:
            reach = style::elongatedKnollLength * 0.5;
            break;
        case ReliefPointKind::SmallDepression:
            reach = style::smallDepressionWidth * 0.5;
            break;
        case ReliefPointKind::Pit:
            reach = style::pitHeight * 0.5;
            break;
    }
    return static_cast<float>((reach + style::knollClearance + style::indexContourWidth * 0.5) * metresPerMm);
}

float ChooseContourInterval(const World& world) {
    const Heightfield& heights = world.heights;
    const std::vector<base::Vector2> edge = world.EdgePolygon();
    std::vector<float> slopes;
    const float across = 2.0f * Heightfield::cellSize;
    for (int j = 1; j + 1 < heights.Depth(); j += 2) {
        for (int i = 1; i + 1 < heights.Width(); i += 2) {
            const base::Vector2 p = heights.SamplePosition(i, j);
            if ((edge.size() >= 3 && !PointInPolygon(edge, p)) ||
                world.ground.ClassAt(p.x, p.y) == GroundClass::Water) {
                continue;
            }
            const float dx = (heights.CellHeight(i + 1, j) - heights.CellHeight(i - 1, j)) / across;
            const float dz = (heights.CellHeight(i, j + 1) - heights.CellHeight(i, j - 1)) / across;
            slopes.push_back(std::sqrt(dx * dx + dz * dz));
        }
    }
    if (slopes.empty()) {
        return 2.5f;
    }
    const auto middle = slopes.begin() + static_cast<std::ptrdiff_t>(slopes.size() / 2);
    std::nth_element(slopes.begin(), middle, slopes.end());
    // 5 m contours on the middle slope lie 5 / slope metres apart.
    const float gentlest = 5.0f / (gentleContourGapMm * metresPerMm);
    return *middle < gentlest ? 2.5f : 5.0f;
}

ReliefMap BuildReliefMap(const World& world) {
    ReliefMap relief;
    const Heightfield& heights = world.heights;
    if (heights.Width() < 2 || heights.Depth() < 2) {
        return relief;
    }
    relief.interval = ChooseContourInterval(world);
    const ScalarGrid grid = SmoothedHeights(world);
    const auto [lowest, highest] = std::minmax_element(grid.values.begin(), grid.values.end());
    const float half = relief.interval * 0.5f;
    const int firstStep = static_cast<int>(std::ceil(*lowest / half));
    const int lastStep = static_cast<int>(std::floor(*highest / half));
    ContourTracer tracer(grid);
    std::vector<ReliefLine> formLines;
    for (int step = firstStep; step <= lastStep; ++step) {
        const float level = static_cast<float>(step) * half;
        const bool formLine = step % 2 != 0;
        // Every fifth contour is an index contour.
        const bool index = !formLine && step % 10 == 0;
        for (Isoline& traced : tracer.Trace(level)) {
            ReliefLine line;
            line.kind =
                formLine ? ReliefLineKind::FormLine : (index ? ReliefLineKind::IndexContour : ReliefLineKind::Contour);
            line.level = level;
            line.closed = traced.closed;
            line.points = std::move(traced.points);
            SmoothLine(line.points, line.closed, formLine ? formLinePasses : smoothingPasses);
            ThinLine(line.points, line.closed, pointSpacing);
            if (line.points.size() < 2 || LineLength(line.points, line.closed) < 2.0f) {
                continue;
            }
            if ((line.closed && (line.points.size() < 3 || TooSmallRing(line))) || AllUnderWater(world, line.points)) {
                continue;
            }
            (formLine ? formLines : relief.lines).push_back(std::move(line));
        }
    }
    const std::vector<const Feature*> landforms = LandformsOf(world);
    for (ReliefLine& line : formLines) {
        KeepLandformStretches(grid, relief.interval, landforms, std::move(line), relief.lines);
    }

    for (const Feature& feature : world.features) {
        const base::Vector2 p{feature.position.x, feature.position.z};
        switch (feature.symbol) {
            case Symbol::Knoll:
                if (OwnRing(relief.lines, feature, true) == nullptr) {
                    const bool elongated = feature.halfLength >= 1.5f * feature.halfWidth;
                    relief.points.push_back(
                        {elongated ? ReliefPointKind::ElongatedKnoll : ReliefPointKind::Knoll, p, feature.axis});
                }
                break;
            case Symbol::Depression:
                if (OwnRing(relief.lines, feature, false) == nullptr) {
                    relief.points.push_back({ReliefPointKind::SmallDepression, p, {0.0f, 1.0f}});
                }
                break;
            case Symbol::Pit:
                relief.points.push_back({ReliefPointKind::Pit, p, {0.0f, 1.0f}});
                break;
            default:
                break;
        }
    }
    for (const ReliefLine& line : relief.lines) {
        if (IsDepressionRing(line)) {
            AddTicks(world, line, relief.ticks);
        }
    }
    for (const ReliefPoint& point : relief.points) {
        const float clearance = PointSymbolClearance(point.kind);
        CutAround(point.at, clearance, relief.lines);
        std::erase_if(relief.ticks,
                      [&](const SlopeTick& tick) { return (tick.at - point.at).Magnitude() < clearance; });
    }
    return relief;
}

}  // namespace kite::content

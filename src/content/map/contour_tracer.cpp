/*
 * Finds the lines of one level with triangles instead of squares. Trace passes over the grid,
 * Segment links the two crossed edges of a triangle in next_, and a final walk follows those links
 * from edge to edge and turns each edge into a point. Neighbouring triangles meet through a shared
 * edge number, so no coordinates are compared. Each walk wipes the links it follows, which leaves
 * next_ and arriving_ ready for another level.
 */
#include "content/map/contour_tracer.h"

#include <algorithm>
#include <cmath>

#include "base/assert.h"

namespace kite::content {

namespace {

// Edge kinds of the square whose south-west corner is sample (i, j): east along the row, north up the column, and
// the diagonal to (i + 1, j + 1).
constexpr int eastEdge = 0;
constexpr int northEdge = 1;
constexpr int diagonalEdge = 2;

}  // namespace

ContourTracer::ContourTracer(const ScalarGrid& grid) : grid_(grid) {
    KITE_ASSERT(grid.width >= 2 && grid.depth >= 2);
    KITE_ASSERT(grid.values.size() == static_cast<size_t>(grid.width) * static_cast<size_t>(grid.depth));
    // Three slots per sample, one for each edge kind; those pointing off the east and north
    // borders stay unused. A grid of 4 x 3 samples has 36.
    const size_t edges = static_cast<size_t>(grid.width) * static_cast<size_t>(grid.depth) * 3u;
    next_.assign(edges, -1);
    arriving_.assign(edges, 0);
}

// At level 10 a sample of 9.99 reads as 10.02. Segment and EdgePoint both read samples through
// here, so an edge judged crossed has ends that differ and the division in EdgePoint is never by
// zero.
float ContourTracer::Value(int i, int j, float level) const {
    const float v = grid_.At(i, j);
    return std::fabs(v - level) < nudge ? level + nudge : v;
}

// Undoes EdgeId: on a grid 4 wide, edge 17 is kind 2 of sample 5, the diagonal from (1, 1) to (2,
// 2).
base::Vector2 ContourTracer::EdgePoint(int edge, float level) const {
    const int kind = edge % 3;
    const int vertex = edge / 3;
    const int i = vertex % grid_.width;
    const int j = vertex / grid_.width;
    const int i2 = kind == northEdge ? i : i + 1;
    const int j2 = kind == eastEdge ? j : j + 1;
    const float a = Value(i, j, level);
    const float b = Value(i2, j2, level);
    const float t = std::clamp((level - a) / (b - a), 0.0f, 1.0f);
    const float x = static_cast<float>(i) + t * static_cast<float>(i2 - i);
    const float z = static_cast<float>(j) + t * static_cast<float>(j2 - j);
    return grid_.origin + base::Vector2(x, z) * grid_.cellSize;
}

void ContourTracer::Segment(int i, int j, const int corners[3][2], const int edges[3], float level) {
    // edges[k] joins corners k and (k + 1) % 3.
    bool above[3] = {};
    for (int k = 0; k < 3; ++k) {
        above[k] = Value(i + corners[k][0], j + corners[k][1], level) > level;
    }
    if (above[0] == above[1] && above[1] == above[2]) {
        return;
    }
    // With the corners split two against one, exactly two of the three edges change sides.
    int crossing[2] = {-1, -1};
    int found = 0;
    for (int k = 0; k < 3; ++k) {
        if (above[k] != above[(k + 1) % 3]) {
            crossing[found++] = edges[k];
        }
    }
    KITE_ASSERT(found == 2);
    int high = 0;
    while (!above[high]) {
        ++high;
    }
    const base::Vector2 p = EdgePoint(crossing[0], level);
    const base::Vector2 q = EdgePoint(crossing[1], level);
    const base::Vector2 d = q - p;
    // Any corner above the level will do: if there are two, both lie on the same side of the
    // segment.
    const base::Vector2 toHigh =
        grid_.origin +
        base::Vector2(static_cast<float>(i + corners[high][0]), static_cast<float>(j + corners[high][1])) *
            grid_.cellSize -
        p;
    // Right of d is (d.y, -d.x): keep the higher corner there.
    if (toHigh.x * d.y - toHigh.y * d.x < 0.0f) {
        std::swap(crossing[0], crossing[1]);
    }
    // Keeping the high side on the right makes one triangle end at a shared edge where its
    // neighbour begins, so each slot is written at most once per level.
    next_[static_cast<size_t>(crossing[0])] = crossing[1];
    arriving_[static_cast<size_t>(crossing[1])] = 1;
    starts_.push_back(crossing[0]);
}

std::vector<Isoline> ContourTracer::Trace(float level) {
    starts_.clear();
    for (int j = 0; j + 1 < grid_.depth; ++j) {
        for (int i = 0; i + 1 < grid_.width; ++i) {
            const float a = grid_.At(i, j);
            const float b = grid_.At(i + 1, j);
            const float c = grid_.At(i, j + 1);
            const float d = grid_.At(i + 1, j + 1);
            const float lo = std::min(std::min(a, b), std::min(c, d));
            const float hi = std::max(std::max(a, b), std::max(c, d));
            // The margin must match Value: at level 10 a square whose highest sample is 9.99 still
            // has a crossing.
            if (lo > level + nudge || hi < level - nudge) {
                continue;
            }
            // South-east triangle: (i, j), (i + 1, j), (i + 1, j + 1).
            const int lowerCorners[3][2] = {{0, 0}, {1, 0}, {1, 1}};
            // The square's east side is numbered from sample (i + 1, j), just as the next square
            // numbers its west side.
            const int lowerEdges[3] = {EdgeId(i, j, eastEdge), EdgeId(i + 1, j, northEdge), EdgeId(i, j, diagonalEdge)};
            Segment(i, j, lowerCorners, lowerEdges, level);
            // North-west triangle: (i, j), (i + 1, j + 1), (i, j + 1).
            const int upperCorners[3][2] = {{0, 0}, {1, 1}, {0, 1}};
            const int upperEdges[3] = {EdgeId(i, j, diagonalEdge), EdgeId(i, j + 1, eastEdge), EdgeId(i, j, northEdge)};
            Segment(i, j, upperCorners, upperEdges, level);
        }
    }
    std::vector<Isoline> lines;
    const auto walk = [&](int first, bool closed) {
        Isoline line;
        line.closed = closed;
        int edge = first;
        while (edge >= 0) {
            line.points.push_back(EdgePoint(edge, level));
            const int following = next_[static_cast<size_t>(edge)];
            // Wiped once read, so the second pass over starts_ skips edges already walked.
            next_[static_cast<size_t>(edge)] = -1;
            arriving_[static_cast<size_t>(edge)] = 0;
            if (following == first) {
                break;
            }
            edge = following;
        }
        if (line.points.size() >= 2) {
            lines.push_back(std::move(line));
        }
    };
    // Open lines begin where nothing arrives; what is left after them are rings.
    for (const int start : starts_) {
        if (next_[static_cast<size_t>(start)] >= 0 && arriving_[static_cast<size_t>(start)] == 0) {
            walk(start, false);
        }
    }
    // Rings have to wait: started in the middle, an open line would be cut in two.
    for (const int start : starts_) {
        if (next_[static_cast<size_t>(start)] >= 0) {
            walk(start, true);
        }
    }
    return lines;
}

// Shoelace sum: the unit square (0, 0), (1, 0), (1, 1), (0, 1) gives 2, and an empty ring 0.
float SignedArea2(const std::vector<base::Vector2>& ring) {
    float sum = 0.0f;
    for (size_t k = 0; k < ring.size(); ++k) {
        const base::Vector2 a = ring[k];
        const base::Vector2 b = ring[(k + 1) % ring.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace kite::content

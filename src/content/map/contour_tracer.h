// Isolines of a field sampled on a regular grid: the contours of a heightfield, the shore of a water mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/vector2.h"

namespace kite::content {

// Values at origin + (i, j) * cellSize for i < width (east) and j < depth (north), row by row from the south.
struct ScalarGrid {
    base::Vector2 origin;
    float cellSize = 1.0f;
    int width = 0;
    int depth = 0;
    std::vector<float> values;

    float At(int i, int j) const {
        return values[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i)];
    }
};

struct Isoline {
    // World (x, z); a closed line does not repeat its first point.
    std::vector<base::Vector2> points;
    bool closed = false;
};

// Traces one level at a time, reusing its bookkeeping between levels. Each grid square is split on its south-west to
// north-east diagonal into two triangles and the level found by linear interpolation on their edges, so a saddle
// never leaves the choice of how to join its four crossings open. A sample within `nudge` of the level counts as
// lying that far above it, so no line runs exactly through a sample and lines of one level never touch.
class ContourTracer final {
public:
    static constexpr float nudge = 0.02f;

    // The grid must outlive the tracer and have at least 2 x 2 samples.
    explicit ContourTracer(const ScalarGrid& grid);

    // Every line at the level, each running with the higher side on its right; lines reaching the grid's border are
    // open. Lines come in the order of their first square, south to north, west to east.
    std::vector<Isoline> Trace(float level);

private:
    int EdgeId(int i, int j, int kind) const { return ((j * grid_.width) + i) * 3 + kind; }
    base::Vector2 EdgePoint(int edge, float level) const;
    void Segment(int i, int j, const int corners[3][2], const int edges[3], float level);
    float Value(int i, int j, float level) const;

    const ScalarGrid& grid_;
    // Per edge: the edge the line leaving through it goes on to, or -1; and whether a line arrives through it.
    std::vector<int32_t> next_;
    std::vector<uint8_t> arriving_;
    std::vector<int32_t> starts_;
};

// Twice the signed area of a closed line: positive when it runs anticlockwise (seen with north up).
float SignedArea2(const std::vector<base::Vector2>& ring);

}  // namespace kite::content

#include "content/map/water_outline.h"

#include "content/map/map_lines.h"

namespace kite::content {

std::vector<Isoline> TraceWaterOutline(const GroundGrid& ground) {
    // One dry cell of padding on every side closes every shore into a ring, also where water leaves the grid.
    const int w = ground.Width() + 2;
    const int d = ground.Depth() + 2;
    std::vector<float> mask(static_cast<size_t>(w) * static_cast<size_t>(d), 0.0f);
    bool any = false;
    for (int j = 0; j < ground.Depth(); ++j) {
        for (int i = 0; i < ground.Width(); ++i) {
            if (ground.CellClass(i, j) == GroundClass::Water) {
                mask[static_cast<size_t>(j + 1) * static_cast<size_t>(w) + (i + 1)] = 1.0f;
                any = true;
            }
        }
    }
    if (!any) {
        return {};
    }
    ScalarGrid grid;
    grid.origin = ground.Origin() + base::Vector2(-0.5f, -0.5f);
    grid.width = w;
    grid.depth = d;
    grid.values.assign(mask.size(), 0.0f);
    const auto at = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= w || j >= d) {
            return 0.0f;
        }
        return mask[static_cast<size_t>(j) * static_cast<size_t>(w) + i];
    };
    for (int j = 0; j < d; ++j) {
        for (int i = 0; i < w; ++i) {
            float sum = 0.0f;
            for (int b = -1; b <= 1; ++b) {
                for (int a = -1; a <= 1; ++a) {
                    const float weight = static_cast<float>((a == 0 ? 2 : 1) * (b == 0 ? 2 : 1));
                    sum += at(i + a, j + b) * weight;
                }
            }
            grid.values[static_cast<size_t>(j) * static_cast<size_t>(w) + i] = sum / 16.0f;
        }
    }
    ContourTracer tracer(grid);
    std::vector<Isoline> rings = tracer.Trace(0.5f);
    for (Isoline& ring : rings) {
        SmoothLine(ring.points, ring.closed, 2);
        ThinLine(ring.points, ring.closed, 0.5f);
    }
    return rings;
}

}  // namespace kite::content

// What one frame cost the GPU in calls and geometry.
#pragma once

#include <cstdint>

namespace kite::engine::gles3 {

struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    // UI rectangles drawn (pictures, text, widget parts), after those off the screen were left out.
    int uiQuads = 0;
    // Copies of placed models drawn (trees, bushes, rocks).
    int worldInstances = 0;
    // CPU time the world took to cull, and to cull and submit (the driver's own work in the calls included), in
    // microseconds.
    int64_t worldCullMicroseconds = 0;
    int64_t worldCpuMicroseconds = 0;
    // CPU time of the whole frame's drawing, world, sky and UI, up to handing the last calls to the driver; the GPU
    // may still be working on them.
    int64_t frameCpuMicroseconds = 0;
};

}  // namespace kite::engine::gles3

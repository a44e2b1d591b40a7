// A model as plain triangles: metres in the model's own frame (x east, y up, z north, its foot at the origin), a
// normal and a straight-alpha colour per vertex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/vector3.h"

namespace kite::content {

struct ModelPoint {
    base::Vector3 position;
    base::Vector3 normal{0.0f, 1.0f, 0.0f};
    base::Color color = base::Color::White();
};

struct ModelData {
    std::vector<ModelPoint> points;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace kite::content

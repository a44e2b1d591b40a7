// A model's triangles as plain data, for the renderer to upload: positions in metres in the model's own frame
// (y up, its foot at the origin), a normal and a straight-alpha colour per vertex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/vector3.h"

namespace kite::engine {

struct ModelVertex {
    base::Vector3 position;
    base::Vector3 normal{0.0f, 1.0f, 0.0f};
    base::Color color = base::Color::White();
};

struct ModelMesh {
    std::vector<ModelVertex> vertices;
    // Triangles as index triples, counter-clockwise seen from the front.
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace kite::engine

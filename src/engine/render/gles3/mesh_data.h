// A mesh in memory, ready to upload: vertices with position, normal, texture coordinates and colour, and
// triangles as index triples.
#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/vector2.h"
#include "base/vector3.h"

namespace kite::engine::gles3 {

struct Vertex {
    base::Vector3 position;
    base::Vector3 normal{0.0f, 1.0f, 0.0f};
    // Texture coordinates with v = 0 at the picture's top row.
    base::Vector2 uv;
    // Premultiplied by its alpha, like every colour that reaches the GPU.
    base::Color color = base::Color::White();
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace kite::engine::gles3

// A model as plain triangles, as the generators make it and the renderer uploads it: metres in the model's own frame
// (x east, y up, z north, its foot at the origin), a normal and a straight-alpha colour per vertex. Models are
// opaque, so the colour's alpha says something else: below 1 it marks bright cloth (flags, banners, tape), which the
// whole sky lights, so that out of the sun it still keeps a share 1 - alpha of its full brightness; ordinary surfaces
// have alpha 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/vector3.h"

namespace kite::base {

struct MeshVertex {
    Vector3 position;
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Color color = Color::White();
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    // Triangles as index triples, counter-clockwise seen from the front.
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace kite::base

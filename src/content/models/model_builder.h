// Builds models from simple solids. Faces are flat-shaded where that reads better at a distance (rock, walls) and
// smooth on round things (trunks, crowns).
#pragma once

#include <cstdint>

#include "base/color.h"
#include "base/mesh.h"
#include "base/vector3.h"

namespace kite::content {

class ModelBuilder final {
public:
    // One flat triangle, lit from the side its corners turn counter-clockwise towards.
    void AddTriangle(base::Vector3 a, base::Vector3 b, base::Vector3 c, base::Color color);
    // One flat quad a, b, c, d in order around it.
    void AddQuad(base::Vector3 a, base::Vector3 b, base::Vector3 c, base::Vector3 d, base::Color color);
    // An axis-aligned box from its centre and half sizes.
    void AddBox(base::Vector3 centre, base::Vector3 half, base::Color color);
    // A box turned about the vertical: axis is its long direction on the ground (x, z), unit length.
    void AddTurnedBox(base::Vector3 centre, base::Vector3 axis, base::Vector3 half, base::Color color);
    // A frustum of a cone standing on base: radius at the bottom, topRadius at the top (0 for a cone), closed.
    void AddCylinder(base::Vector3 base, float radius, float topRadius, float height, int sides, base::Color color);
    // An ellipsoid with these radii, rings from pole to pole and sides around; bumpiness above 0 roughens it
    // the same way every time for the same seed.
    void AddEllipsoid(base::Vector3 centre, base::Vector3 radii, int rings, int sides, base::Color color,
                      float bumpiness = 0.0f, uint32_t seed = 1);

    const base::Mesh& Data() const { return data_; }
    base::Mesh Take() { return std::move(data_); }

private:
    uint32_t AddPoint(base::Vector3 position, base::Vector3 normal, base::Color color);

    base::Mesh data_;
};

}  // namespace kite::content

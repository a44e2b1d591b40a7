/*
 * Grows one mesh by appending vertices and triangle indices to data_. AddTriangle and AddQuad give
 * all their corners one face normal, and boxes are six such quads, while cylinders and ellipsoids
 * lay vertices out in columns or rows whose faces share normals and so look round. Points are only
 * appended, so an index from AddPoint stays right while more solids join the same builder. The
 * solids order their corners so that each face's cross product points outwards, and a new face
 * must keep to that.
 */
#include "content/models/model_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/assert.h"

namespace kite::content {

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// A small stable hash to roughen rock the same way on every machine.
float Bump(uint32_t seed, int ring, int side) {
    // Unsigned products wrap by definition, so overflow here is well defined.
    uint32_t h =
        seed * 747796405u + static_cast<uint32_t>(ring) * 2891336453u + static_cast<uint32_t>(side) * 1181783497u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 16 bits map 0 to -0.5 and 65535 to 0.5, so a bumpiness of 0.3 stretches a radius by
    // a factor from 0.85 to 1.15.
    return static_cast<float>(h & 0xffffu) / 65535.0f - 0.5f;
}

}  // namespace

uint32_t ModelBuilder::AddPoint(base::Vector3 position, base::Vector3 normal, base::Color color) {
    data_.vertices.push_back({position, normal, color});
    return static_cast<uint32_t>(data_.vertices.size() - 1);
}

void ModelBuilder::AddTriangle(base::Vector3 a, base::Vector3 b, base::Vector3 c, base::Color color) {
    base::Vector3 normal = base::Vector3::Cross(b - a, c - a);
    // Corners that repeat or lie on one line give a zero cross product with no direction to
    // normalize, so such a face points up instead.
    normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : base::Vector3::Up();
    // Corners are not shared with neighbouring faces: a shared vertex would hold one normal for
    // both and lose the hard edge.
    const uint32_t first = AddPoint(a, normal, color);
    AddPoint(b, normal, color);
    AddPoint(c, normal, color);
    data_.indices.insert(data_.indices.end(), {first, first + 1, first + 2});
}

void ModelBuilder::AddQuad(base::Vector3 a, base::Vector3 b, base::Vector3 c, base::Vector3 d, base::Color color) {
    // Corners a, b and d alone set the normal, so c has to lie in their plane for the shading to
    // fit both halves.
    base::Vector3 normal = base::Vector3::Cross(b - a, d - a);
    normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : base::Vector3::Up();
    const uint32_t first = AddPoint(a, normal, color);
    AddPoint(b, normal, color);
    AddPoint(c, normal, color);
    AddPoint(d, normal, color);
    data_.indices.insert(data_.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void ModelBuilder::AddBox(base::Vector3 centre, base::Vector3 half, base::Color color) {
    AddTurnedBox(centre, {1.0f, 0.0f, 0.0f}, half, color);
}

void ModelBuilder::AddTurnedBox(base::Vector3 centre, base::Vector3 axis, base::Vector3 half, base::Color color) {
    const base::Vector3 u = axis * half.x;
    // The axis turned a quarter about the vertical, to carry half.z sideways: axis (1, 0, 0) gives
    // north and (0, 0, 1) gives west. Nothing normalizes the axis, so a longer one would stretch
    // the box.
    const base::Vector3 w = base::Vector3{-axis.z, 0.0f, axis.x} * half.z;
    const base::Vector3 v{0.0f, half.y, 0.0f};
    auto corner = [&](float su, float sv, float sw) { return centre + u * su + v * sv + w * sw; };
    // Each face's corners go counter-clockwise seen from outside in a left-handed frame.
    AddQuad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), color);
    AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), color);
    AddQuad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), color);
    AddQuad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), color);
    AddQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), color);
    AddQuad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), color);
}

void ModelBuilder::AddCylinder(base::Vector3 base, float radius, float topRadius, float height, int sides,
                               base::Color color) {
    KITE_ASSERT(sides >= 3);
    // How far the side's normal tilts up: radius 1 closing to 0 over height 2 gives 0.5. The lower
    // limit on height keeps a flat shape from dividing by zero.
    const float slope = (radius - topRadius) / std::max(height, 1e-4f);
    const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
    // One column more than sides: the last stands where the first does, so the strip closes
    // without wrapping its indices. Each column adds its bottom point, then its top.
    for (int s = 0; s <= sides; ++s) {
        const float angle = twoPi * static_cast<float>(s) / static_cast<float>(sides);
        const float c = std::cos(angle);
        const float n = std::sin(angle);
        const base::Vector3 normal = base::Vector3{c, slope, n}.Normalized();
        AddPoint(base + base::Vector3{c * radius, 0.0f, n * radius}, normal, color);
        AddPoint(base + base::Vector3{c * topRadius, height, n * topRadius}, normal, color);
    }
    for (int s = 0; s < sides; ++s) {
        // i is this column's bottom, i + 1 its top, i + 2 and i + 3 the next column's. On a cone
        // the tops coincide, so the first triangle has no area and the second draws the side.
        const uint32_t i = first + static_cast<uint32_t>(2 * s);
        data_.indices.insert(data_.indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
    // A pointed top needs no disc. The disc gets points of its own because its rim needs upward
    // normals where the side needs slanted ones.
    if (topRadius > 0.0f) {
        const uint32_t centre = AddPoint(base + base::Vector3{0.0f, height, 0.0f}, base::Vector3::Up(), color);
        const uint32_t ring = static_cast<uint32_t>(data_.vertices.size());
        for (int s = 0; s < sides; ++s) {
            const float angle = twoPi * static_cast<float>(s) / static_cast<float>(sides);
            AddPoint(base + base::Vector3{std::cos(angle) * topRadius, height, std::sin(angle) * topRadius},
                     base::Vector3::Up(), color);
        }
        for (int s = 0; s < sides; ++s) {
            data_.indices.insert(data_.indices.end(), {centre, ring + static_cast<uint32_t>((s + 1) % sides),
                                                       ring + static_cast<uint32_t>(s)});
        }
    }
}

void ModelBuilder::AddEllipsoid(base::Vector3 centre, base::Vector3 radii, int rings, int sides, base::Color color,
                                float bumpiness, uint32_t seed) {
    KITE_ASSERT(rings >= 2 && sides >= 3);
    const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= sides; ++s) {
            const float angle = twoPi * static_cast<float>(s) / static_cast<float>(sides);
            const base::Vector3 unit{std::sin(polar) * std::cos(angle), std::cos(polar),
                                     std::sin(polar) * std::sin(angle)};
            // The seam and the poles share their bump so the surface stays closed.
            const int bumpSide = (r == 0 || r == rings) ? 0 : s % sides;
            const float stretch = 1.0f + bumpiness * Bump(seed, r, bumpSide);
            const base::Vector3 offset = base::Vector3::Scale(unit, radii) * stretch;
            // An ellipsoid's normal is the unit direction divided by the radii, so a flat one
            // faces mostly up or down. Bumps are left out: a roughened solid is shaded like the
            // smooth one.
            const base::Vector3 normal =
                base::Vector3{unit.x / std::max(radii.x, 1e-4f), unit.y / std::max(radii.y, 1e-4f),
                              unit.z / std::max(radii.z, 1e-4f)}
                    .Normalized();
            AddPoint(centre + offset, normal, color);
        }
    }
    // Rows run from the top pole down with sides + 1 points each, so i + stride lies directly
    // below i. Beside each pole one triangle of every pair shrinks to nothing.
    const uint32_t stride = static_cast<uint32_t>(sides + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            data_.indices.insert(data_.indices.end(), {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride});
        }
    }
}

}  // namespace kite::content

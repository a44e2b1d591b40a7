/*
 * Puts plants together from cylinders, ellipsoids and loose triangles, each call filling a builder
 * of its own and handing over its mesh at the end. The detail level changes the counts of sides,
 * rings, tiers and blades and the roughness, while the main sizes and colours stay the same, so
 * both levels keep much the same outline. Trunks end inside their crowns, which hides the joint.
 */
#include "content/models/tree_model.h"

#include <cmath>

#include "content/models/model_builder.h"

namespace kite::content {

namespace {

constexpr base::Color Rgb(int r, int g, int b) {
    return base::Color::FromRgb8(r, g, b);
}

// A unit tree's trunk is thin against its crown; the placement's crown radius widens both alike.
constexpr float trunkRadius = 0.07f;

}  // namespace

// A kind without a case in the switch comes back as an empty mesh.
base::Mesh TreeModel::Tree(TreeKind kind, ModelDetail detail) {
    ModelBuilder builder;
    const bool near = detail == ModelDetail::Near;
    const int sides = near ? 7 : 4;
    switch (kind) {
        case TreeKind::Spruce: {
            builder.AddCylinder({}, trunkRadius, trunkRadius * 0.5f, 0.5f, near ? 5 : 3, Rgb(78, 60, 44));
            // Tiers of dark cones, narrowing to the top.
            const int tiers = near ? 3 : 1;
            // Near tiers start at heights 0.3, 0.5 and 0.7 with radii 1.0, 0.7 and 0.4, and all
            // end at height 1. The far tree keeps only the widest.
            for (int t = 0; t < tiers; ++t) {
                const float bottom = 0.3f + 0.2f * static_cast<float>(t);
                const float radius = 1.0f - 0.3f * static_cast<float>(t);
                builder.AddCylinder({0.0f, bottom, 0.0f}, radius, 0.0f, 1.0f - bottom, sides, Rgb(34, 66, 40));
            }
            break;
        }
        case TreeKind::Pine: {
            builder.AddCylinder({}, trunkRadius, trunkRadius * 0.7f, 0.72f, near ? 5 : 3, Rgb(150, 92, 60));
            // The crown spans heights 0.62 to 1.02, so the trunk, 0.72 tall, reaches into it.
            builder.AddEllipsoid({0.0f, 0.82f, 0.0f}, {1.0f, 0.2f, 1.0f}, near ? 4 : 3, sides, Rgb(52, 88, 46));
            break;
        }
        case TreeKind::Birch: {
            builder.AddCylinder({}, trunkRadius * 0.8f, trunkRadius * 0.5f, 0.6f, near ? 5 : 3, Rgb(225, 222, 212));
            builder.AddEllipsoid({0.0f, 0.66f, 0.0f}, {0.85f, 0.34f, 0.85f}, near ? 4 : 3, sides, Rgb(104, 150, 66));
            break;
        }
        case TreeKind::Oak: {
            builder.AddCylinder({}, trunkRadius * 1.3f, trunkRadius, 0.45f, near ? 6 : 3, Rgb(90, 72, 56));
            builder.AddEllipsoid({0.0f, 0.68f, 0.0f}, {1.0f, 0.34f, 1.0f}, near ? 5 : 3, sides, Rgb(72, 112, 50),
                                 near ? 0.18f : 0.0f, 7);
            break;
        }
    }
    return builder.Take();
}

base::Mesh TreeModel::Bush(ModelDetail detail) {
    ModelBuilder builder;
    const bool near = detail == ModelDetail::Near;
    // A middle at 0.45 and a radius of 0.6 put the underside near -0.15, so no gap shows above the
    // ground.
    builder.AddEllipsoid({0.0f, 0.45f, 0.0f}, {1.0f, 0.6f, 1.0f}, near ? 4 : 3, near ? 7 : 5, Rgb(64, 110, 48),
                         near ? 0.25f : 0.0f, 3);
    return builder.Take();
}

base::Mesh TreeModel::Reeds(ModelDetail detail) {
    ModelBuilder builder;
    const int blades = detail == ModelDetail::Near ? 7 : 3;
    for (int b = 0; b < blades; ++b) {
        // Blades spread round the tuft by the golden angle, leaning out a little.
        const float angle = 2.39996f * static_cast<float>(b);
        // Of seven blades the first reaches 0.25 m out and the last about 0.76 m. The foot stands
        // at half the reach, which gives the lean.
        const float reach = 0.25f + 0.6f * static_cast<float>(b) / static_cast<float>(blades);
        const base::Vector3 foot{std::cos(angle) * reach * 0.5f, 0.0f, std::sin(angle) * reach * 0.5f};
        const base::Vector3 tip{std::cos(angle) * reach, 0.75f + 0.25f * static_cast<float>(b % 3) / 2.0f,
                                std::sin(angle) * reach};
        const base::Vector3 side{-std::sin(angle) * 0.06f, 0.0f, std::cos(angle) * 0.06f};
        const base::Color color = b % 2 == 0 ? Rgb(128, 140, 70) : Rgb(150, 150, 84);
        // Drawn twice with the foot corners swapped, so each side of the blade has a face and a
        // normal of its own.
        builder.AddTriangle(foot - side, foot + side, tip, color);
        builder.AddTriangle(foot + side, foot - side, tip, color);
    }
    return builder.Take();
}

}  // namespace kite::content

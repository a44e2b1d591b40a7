// The world's fixed geometry: each kind of built or shaped thing gives well-formed triangles where it stands.
#include "content/models/fixed_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace kite::content {
namespace {

// Flat ground at height 2 over 100 m square around the origin.
World FlatWorld() {
    World world;
    world.heights = Heightfield({-50.0f, -50.0f}, 101, 101, 2.0f);
    return world;
}

// Each case puts one thing into an otherwise empty flat world, so every vertex of the resulting
// mesh belongs to that thing and can be held to its box.
struct FixedCase {
    std::string name;
    std::function<void(World&)> add;
    // Every vertex keeps inside this box (x, y, z).
    base::Vector3 low;
    // Both corners are inclusive and leave some slack for thickness, so the box tests place and
    // rough size, not exact shape.
    base::Vector3 high;
};

class FixedModelTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedModelTest, StandsWhereItsThingIsWithWellFormedTriangles) {
    World world = FlatWorld();
    // The thing has to be in the world before the mesh is made from it on the next line.
    GetParam().add(world);
    const base::Mesh mesh = FixedModel::Of(world);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const uint32_t index : mesh.indices) {
        // Fatal, so that a broken mesh does not go on to flood the output with failures for its
        // vertices.
        ASSERT_LT(index, mesh.vertices.size());
    }
    const base::Vector3 low = GetParam().low;
    const base::Vector3 high = GetParam().high;
    for (const base::MeshVertex& vertex : mesh.vertices) {
        const base::Vector3 p = vertex.position;
        EXPECT_NEAR(vertex.normal.Magnitude(), 1.0f, 1e-3f);
        EXPECT_TRUE(p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z)
            << "vertex at " << p.x << ", " << p.y << ", " << p.z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Things, FixedModelTest,
    ::testing::Values(FixedCase{"Cliff",
                                [](World& world) {
                                    // Ground at 2 m plus 4 m gives a top at 6 m, half a metre
                                    // under the box's. The box reaches 3.5 m towards +z but only
                                    // 0.5 m the other way, so a cliff whose body extends further
                                    // than that on the wrong side fails.
                                    world.cliffs.push_back({{0.0f, 2.0f, 0.0f}, {10.0f, 2.0f, 0.0f}, 4.0f});
                                },
                                {-0.5f, 1.0f, -0.5f},
                                {10.5f, 6.5f, 3.5f}},
                      FixedCase{"Building",
                                [](World& world) {
                                    // The box reaches 5 m each way from the centre in both x and
                                    // z, so it holds the building whichever of the two its longer
                                    // side follows.
                                    world.buildings.push_back({{5.0f, 2.0f, 5.0f}, {0.0f, 1.0f}, 4.0f, 3.0f, 3.0f});
                                },
                                {0.0f, 1.0f, 0.0f},
                                {10.0f, 8.0f, 10.0f}},
                      FixedCase{"Ruin",
                                [](World& world) {
                                    // The box reaches 4 m from the centre along x and 3 m along z,
                                    // a metre more than the 3 and 2 given here.
                                    world.ruins.push_back({{-5.0f, 2.0f, -5.0f}, {1.0f, 0.0f}, 3.0f, 2.0f, 1.5f});
                                },
                                {-9.0f, 1.5f, -8.0f},
                                {-1.0f, 4.0f, -2.0f}},
                      FixedCase{"Fence",
                                [](World& world) {
                                    // Fence points are ground-plane pairs without a height, so the
                                    // mesh has to take its height from the ground at 2 m. The
                                    // corner at (10, 0) makes it cover a bend as well as straight
                                    // runs.
                                    Fence fence;
                                    fence.points = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 5.0f}};
                                    world.fences.push_back(fence);
                                },
                                {-0.1f, 1.8f, -0.1f},
                                {10.1f, 3.5f, 5.1f}},
                      FixedCase{"Pond",
                                [](World& world) {
                                    Pond pond;
                                    pond.centre = {20.0f, 20.0f};
                                    pond.halfLength = 6.0f;
                                    pond.halfWidth = 4.0f;
                                    // The level is set half a metre below the ground at 2 m. The
                                    // box allows only 1.4 to 1.6 m, so a surface laid at ground
                                    // height would fail.
                                    pond.level = 1.5f;
                                    world.ponds.push_back(pond);
                                },
                                {12.0f, 1.4f, 12.0f},
                                {28.0f, 1.6f, 28.0f}},
                      FixedCase{"Stream",
                                [](World& world) {
                                    Stream stream;
                                    // Stream points carry their own heights, here falling from 1.8
                                    // to 1.7 m, below the ground at 2 m. The box's floor is the
                                    // lower end itself, so the surface may lie slightly above the
                                    // points but never beneath 1.7 m.
                                    stream.points = {{0.0f, 1.8f, 0.0f}, {0.0f, 1.7f, 10.0f}};
                                    stream.width = 2.0f;
                                    world.streams.push_back(stream);
                                },
                                {-1.5f, 1.7f, -0.5f},
                                {1.5f, 1.9f, 10.5f}},
                      FixedCase{"Bridge",
                                [](World& world) {
                                    // The kind is left at its default, which must therefore be one
                                    // that gets a deck; the ford in the test below sets its kind
                                    // explicitly.
                                    Crossing bridge;
                                    bridge.a = {0.0f, 2.0f, 0.0f};
                                    bridge.b = {8.0f, 2.0f, 0.0f};
                                    bridge.width = 2.0f;
                                    world.crossings.push_back(bridge);
                                },
                                {-0.6f, 1.8f, -1.1f},
                                {8.6f, 2.9f, 1.1f}}),
    [](const ::testing::TestParamInfo<FixedCase>& info) { return info.param.name; });

// A ford is a crossing that adds no geometry, so having an entry in the crossings is not enough to
// produce triangles. The terrain itself is not part of this mesh either.
TEST(FixedModel, AWorldWithNothingBuiltGivesNoTriangles) {
    World world = FlatWorld();
    Crossing ford;
    ford.kind = CrossingKind::Ford;
    ford.a = {0.0f, 2.0f, 0.0f};
    ford.b = {5.0f, 2.0f, 0.0f};
    world.crossings.push_back(ford);
    EXPECT_EQ(FixedModel::Of(world).TriangleCount(), 0u);
}

}  // namespace
}  // namespace kite::content

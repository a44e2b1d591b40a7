// The generated models: well-formed triangles, and the control flag's look.
#include "content/models/course_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/models/rock_model.h"
#include "content/models/tree_model.h"

namespace kite::content {
namespace {

// Holds a function instead of a finished mesh, so each model is built inside the test that
// examines it. The name becomes part of the test's name and must be unique within the list.
struct NamedModel {
    std::string name;
    std::function<base::Mesh()> make;
};

class ModelShapeTest : public ::testing::TestWithParam<NamedModel> {};

TEST_P(ModelShapeTest, IndicesNameVerticesAndNormalsAreUnitLength) {
    const base::Mesh model = GetParam().make();
    // An empty mesh would pass the loops below without a single check.
    ASSERT_GT(model.TriangleCount(), 0u);
    ASSERT_EQ(model.indices.size() % 3, 0u);
    for (const uint32_t index : model.indices) {
        // Fatal, since one index past the end already makes the mesh unusable.
        ASSERT_LT(index, model.vertices.size());
    }
    for (const base::MeshVertex& point : model.vertices) {
        EXPECT_NEAR(point.normal.Magnitude(), 1.0f, 1e-3f) << "at y " << point.position.y;
        // Checked explicitly because the height test below would miss a NaN: std::min and
        // std::max, called with the running value first, keep that value when the other is NaN.
        EXPECT_TRUE(std::isfinite(point.position.x) && std::isfinite(point.position.y) &&
                    std::isfinite(point.position.z));
    }
}

TEST_P(ModelShapeTest, StandsOnItsFoot) {
    const base::Mesh model = GetParam().make();
    // The extremes start far outside any real height, so the first vertex replaces both. A mesh
    // without vertices would leave lowest at 1e9 and fail the first check.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const base::MeshVertex& point : model.vertices) {
        lowest = std::min(lowest, point.position.y);
        highest = std::max(highest, point.position.y);
    }
    // Rock sinks a little into the ground; nothing floats above it or hangs far below.
    EXPECT_LE(lowest, 0.05f) << "lowest " << lowest;
    EXPECT_GE(lowest, -0.8f) << "lowest " << lowest;
    EXPECT_GT(highest, 0.5f) << "highest " << highest;
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelShapeTest,
    ::testing::Values(NamedModel{"Flag", CourseModel::ControlFlag}, NamedModel{"Start", CourseModel::Start},
                      NamedModel{"Finish", CourseModel::Finish},
                      NamedModel{"Pine", [] { return TreeModel::Tree(TreeKind::Pine, ModelDetail::Near); }},
                      NamedModel{"SpruceFar", [] { return TreeModel::Tree(TreeKind::Spruce, ModelDetail::Far); }},
                      NamedModel{"Birch", [] { return TreeModel::Tree(TreeKind::Birch, ModelDetail::Near); }},
                      NamedModel{"Oak", [] { return TreeModel::Tree(TreeKind::Oak, ModelDetail::Near); }},
                      NamedModel{"Bush", [] { return TreeModel::Bush(ModelDetail::Near); }},
                      NamedModel{"Reeds", [] { return TreeModel::Reeds(ModelDetail::Near); }},
                      NamedModel{"Boulder", [] { return RockModel::Boulder(ModelDetail::Near); }}),
    [](const auto& info) { return info.param.name; });

TEST(TreeModelTest, FarTreesHaveFewerTrianglesThanNearOnes) {
    for (const TreeKind kind : {TreeKind::Pine, TreeKind::Spruce, TreeKind::Birch, TreeKind::Oak}) {
        const size_t near = TreeModel::Tree(kind, ModelDetail::Near).TriangleCount();
        const size_t far = TreeModel::Tree(kind, ModelDetail::Far).TriangleCount();
        // Far models must have less than half the triangles. Doubling the far count avoids the
        // rounding of an integer division: with 101 near triangles, 50 far ones pass (100 < 101),
        // whereas 101 / 2 = 50 would reject them.
        EXPECT_LT(far * 2, near) << "kind " << static_cast<int>(kind) << ": near " << near << ", far " << far;
    }
}

// Here t is the position of the triangle's first corner in the index list, so it must be a
// multiple of three, not a triangle number. The result is never negative whichever way the corners
// wind, so the two sides of a face add up instead of cancelling.
float Area(const base::Mesh& model, size_t t) {
    const base::Vector3 a = model.vertices[model.indices[t]].position;
    const base::Vector3 b = model.vertices[model.indices[t + 1]].position;
    const base::Vector3 c = model.vertices[model.indices[t + 2]].position;
    return base::Vector3::Cross(b - a, c - a).Magnitude() * 0.5f;
}

TEST(CourseModelTest, TheFlagIsHalfWhiteHalfOrangeOnEachFace) {
    const base::Mesh flag = CourseModel::ControlFlag();
    float orange = 0.0f;
    float white = 0.0f;
    for (size_t t = 0; t < flag.indices.size(); t += 3) {
        // The first corner's colour stands for the whole triangle, which holds as long as no
        // triangle blends two colours.
        const base::Color color = flag.vertices[flag.indices[t]].color;
        // Exact comparison works when the mesh carries the constant unchanged. Triangles that are
        // neither this orange nor nearly white count towards neither sum.
        if (color.r == CourseModel::flagOrange.r && color.g == CourseModel::flagOrange.g &&
            color.b == CourseModel::flagOrange.b) {
            orange += Area(flag, t);
        } else if (color.r > 0.9f && color.g > 0.9f && color.b > 0.9f) {
            white += Area(flag, t);
        }
    }
    // Three faces of 30 cm, each seen from both sides: 0.09 m² of each colour.
    EXPECT_NEAR(orange, 0.27f, 0.005f);
    // One colour covers 0.3 x 0.3 / 2 = 0.045 m² on one side of one face, and 3 faces x 2 sides x
    // 0.045 = 0.27 m². The tolerance is a ninth of a single half, so one missing or doubled half
    // would fail.
    EXPECT_NEAR(white, 0.27f, 0.005f);
}

}  // namespace
}  // namespace kite::content

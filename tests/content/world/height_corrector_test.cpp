/*
 * Checks the two steps that fit the ground to the catalogue: MergeAnchors turns anchors into
 * height constraints and reports those that conflict, then CorrectHeights bends a heightfield to
 * meet the constraints. An anchor's band runs from anchorGroundDepth below its own height up to
 * that height.
 */
#include "content/world/height_corrector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite::content {
namespace {

CatalogueAnchor Anchor(const char* name, float x, float y, float z) {
    return {name, {x, y, z}, Symbol::Finish};
}

TEST(HeightCorrectorTest, BringsEveryAnchorsGroundIntoItsBand) {
    // Flat ground at 5 m; anchors that want it higher, lower, or already have it, some a few metres apart.
    Heightfield heights({0.0f, 0.0f}, 301, 301, 5.0f);
    // Start and runner stand under 5 m apart with bands that do not overlap, so the ground must
    // slope between them. "edge" lies 2 m from two borders of the grid, where a correction is cut
    // off.
    const std::vector<CatalogueAnchor> anchors = {
        Anchor("high", 100.0f, 9.0f, 100.0f),      Anchor("low", 200.0f, 3.0f, 200.0f),
        Anchor("fine", 150.0f, 5.5f, 60.0f),       Anchor("start", 135.8f, 13.0f, 105.0f),
        Anchor("runner", 135.917f, 10.5f, 100.2f), Anchor("edge", 2.0f, 7.0f, 298.0f),
    };
    std::vector<WorldProblem> problems;
    const std::vector<HeightConstraint> constraints = MergeAnchors(anchors, problems);
    EXPECT_TRUE(problems.empty());
    CorrectHeights(constraints, heights);
    for (const CatalogueAnchor& anchor : anchors) {
        const float ground = heights.HeightAt(anchor.position.x, anchor.position.z);
        EXPECT_LE(ground, anchor.position.y) << anchor.name;
        EXPECT_GE(ground, anchor.position.y - anchorGroundDepth) << anchor.name;
    }
    // Far from every anchor the ground keeps its height.
    EXPECT_EQ(heights.HeightAt(290.0f, 20.0f), 5.0f);
    // Corrections are smooth: no step between neighbouring samples near the raised anchor is large.
    float steepest = 0.0f;
    // Samples are 1 m apart from origin 0, so row 100 runs straight through the "high" anchor at x
    // = 100 and close by the runner.
    for (int i = 60; i < 140; ++i) {
        steepest = std::max(steepest, std::fabs(heights.CellHeight(i + 1, 100) - heights.CellHeight(i, 100)));
    }
    EXPECT_LT(steepest, 0.3f);
}

TEST(HeightCorrectorTest, AnchorsAtOneSpotShareTheOverlapOfTheirBands) {
    std::vector<WorldProblem> problems;
    const std::vector<HeightConstraint> merged =
        MergeAnchors({Anchor("finish", 144.2f, 10.7f, 66.8f), Anchor("finish again", 144.2f, 11.2f, 66.8f)}, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_FLOAT_EQ(merged[0].lowest, 9.7f);
    EXPECT_FLOAT_EQ(merged[0].highest, 10.7f);
    EXPECT_EQ(merged[0].names, "finish, finish again");

    const std::vector<HeightConstraint> apart =
        MergeAnchors({Anchor("a", 10.0f, 4.0f, 10.0f), Anchor("b", 10.5f, 8.0f, 10.4f)}, problems);
    EXPECT_EQ(apart.size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].subject, "anchor 'b'");
    EXPECT_FLOAT_EQ(problems[0].position.x, 10.5f);
}

}  // namespace
}  // namespace kite::content

/*
 * Checks the geometry of a course overprint before anything is painted: where the lines break, how
 * the start triangle turns and where the control numbers go. LayOutOverprint takes a course, a
 * frame and what lies on the map below, and returns positions in world metres, so style sizes in
 * map millimetres are multiplied by metresPerMm before they are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/map/map_style.h"
#include "content/map/overprint_painter.h"

namespace kite::content {
namespace {

namespace style = map_style;

constexpr float metresPerMm = style::metresPerMillimetre;

// An area of 400 by 300 m at the default scale, large enough to hold all the courses used here.
MapFrame Frame() {
    return FrameAround({{0.0f, 0.0f}, {400.0f, 0.0f}, {400.0f, 300.0f}, {0.0f, 300.0f}});
}

// Clamping t keeps the nearest point on the segment: for a segment from (0, 0) to (10, 0) and the
// point (15, 0), t is 1.5, cut to 1, and the distance is 5. The ends must differ, or the division
// is by zero.
float DistanceToSegment(base::Vector2 p, base::Vector2 a, base::Vector2 b) {
    const base::Vector2 d = b - a;
    const float t = std::clamp(base::Vector2::Dot(p - a, d) / d.SqrMagnitude(), 0.0f, 1.0f);
    return (a + d * t - p).Magnitude();
}

struct LegCase {
    std::string name;
    CourseOverprint course;
    // Pieces of course line expected.
    size_t pieces = 0;
};

class OverprintLayoutTest : public testing::TestWithParam<LegCase> {};

// Each piece is measured against all the controls, not just the two it joins, so a line that
// passes through a third circle fails unless it was broken there.
TEST_P(OverprintLayoutTest, LinesStopShortOfEveryCircleTheyMeetOrPass) {
    const LegCase& c = GetParam();
    const OverprintLayout layout = LayOutOverprint(c.course, Frame(), {});
    EXPECT_EQ(layout.lines.size(), c.pieces);
    // The ring's stroke is centred on its radius, so half its width lies outside.
    const float clear = static_cast<float>(ControlCircleRadiusMm() + style::overprintWidth * 0.5) * metresPerMm;
    for (const OverprintLayout::Piece& piece : layout.lines) {
        for (const base::Vector2 control : c.course.controls) {
            EXPECT_GE(DistanceToSegment(control, piece.a, piece.b), clear - 1e-3f);
        }
        // The finish has two rings; the outer one sets the distance.
        const float finishClear = static_cast<float>(FinishOuterRadiusMm() + style::overprintWidth * 0.5) * metresPerMm;
        EXPECT_GE(DistanceToSegment(c.course.finish, piece.a, piece.b), finishClear - 1e-3f);
    }
}

// A course with n controls has n + 1 legs. The crossing case has four, and the break around
// control 3, which lies 3 m off the leg, makes five pieces; the touching case has three and loses
// the middle one.
INSTANTIATE_TEST_SUITE_P(
    Courses, OverprintLayoutTest,
    testing::Values(
        // Start, one control, finish: two legs.
        LegCase{"simple", {{50.0f, 50.0f}, {{200.0f, 50.0f}}, {200.0f, 200.0f}}, 2},
        // The leg from 1 to 2 runs through the circle of 3: broken in two.
        LegCase{
            "crossing", {{50.0f, 150.0f}, {{100.0f, 100.0f}, {300.0f, 100.0f}, {200.0f, 103.0f}}, {350.0f, 250.0f}}, 5},
        // Two controls closer than their circles: no line between them.
        LegCase{"touching", {{50.0f, 50.0f}, {{200.0f, 150.0f}, {220.0f, 150.0f}}, {350.0f, 250.0f}}, 2}),
    [](const testing::TestParamInfo<LegCase>& info) { return info.param.name; });

TEST(OverprintLayoutTest, TheStartTrianglePointsAlongTheFirstLeg) {
    const CourseOverprint course{{100.0f, 100.0f}, {{100.0f, 250.0f}}, {300.0f, 100.0f}};
    const OverprintLayout layout = LayOutOverprint(course, Frame(), {});
    // Corner 0 is the tip. The first control is due north, so the tip must be straight above the
    // start by the full radius.
    const base::Vector2 tip = layout.startTriangle[0] - course.start;
    EXPECT_NEAR(tip.x, 0.0f, 1e-3f);
    EXPECT_NEAR(tip.y, static_cast<float>(style::startTriangleRadius) * metresPerMm, 1e-3f);
    // All three corners lie on one circle around the start, so the triangle is centred on it.
    for (const base::Vector2 corner : layout.startTriangle) {
        EXPECT_NEAR((corner - course.start).Magnitude(), static_cast<float>(style::startTriangleRadius) * metresPerMm,
                    1e-3f);
    }
}

TEST(OverprintLayoutTest, NumbersSitBesideTheirCirclesClearOfLinesAndOtherCircles) {
    const CourseOverprint course{
        {60.0f, 60.0f}, {{120.0f, 200.0f}, {200.0f, 220.0f}, {260.0f, 150.0f}, {200.0f, 80.0f}}, {100.0f, 80.0f}};
    const MapFrame frame = Frame();
    const OverprintLayout layout = LayOutOverprint(course, frame, {});
    // One number for each control, in the same order; the loop below indexes both lists with k.
    ASSERT_EQ(layout.numbers.size(), course.controls.size());
    const float circle = static_cast<float>(ControlCircleRadiusMm()) * metresPerMm;
    const float height = static_cast<float>(style::controlNumberHeight) * metresPerMm;
    for (size_t k = 0; k < layout.numbers.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const base::Vector2 number = layout.numbers[k];
        // Beside its own circle, not in it, and nearer to it than to any other.
        const float own = (number - course.controls[k]).Magnitude();
        // Half the number's height is the least room between its position and the ring; the upper
        // limit keeps it close enough to be read with its own circle.
        EXPECT_GT(own, circle + height * 0.5f);
        EXPECT_LT(own, circle + 2.5f * height);
        for (size_t other = 0; other < course.controls.size(); ++other) {
            if (other != k) {
                EXPECT_GT((number - course.controls[other]).Magnitude(), circle + height * 0.5f);
            }
        }
        for (const OverprintLayout::Piece& piece : layout.lines) {
            // Checked against the whole course's lines, since a number can clear its own legs and
            // still land on another.
            EXPECT_GT(DistanceToSegment(number, piece.a, piece.b), height * 0.5f);
        }
        EXPECT_TRUE(frame.Contains(number));
    }
}

TEST(OverprintLayoutTest, NumbersKeepOffPointSymbols) {
    const CourseOverprint course{{60.0f, 60.0f}, {{200.0f, 150.0f}}, {340.0f, 60.0f}};
    const MapFrame frame = Frame();
    // The first layout, with nothing underneath, finds the preferred place. The second differs
    // only in the symbol put there, so any movement is due to that symbol.
    const OverprintLayout free = LayOutOverprint(course, frame, {});
    // A boulder just where the number would go.
    MapUnderneath underneath;
    underneath.pointSymbols.push_back(free.numbers[0]);
    const OverprintLayout moved = LayOutOverprint(course, frame, underneath);
    // A shift of more than half the number's height is asked for, as a smaller one would leave the
    // digits over the symbol.
    EXPECT_GT((moved.numbers[0] - free.numbers[0]).Magnitude(), static_cast<float>(style::controlNumberHeight) * 0.5f);
}

}  // namespace
}  // namespace kite::content

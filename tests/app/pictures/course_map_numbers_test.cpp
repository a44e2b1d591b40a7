// The control numbers of every course on its map: where a runner reads them, nothing of the map's lines is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/pictures/game_pictures.h"
#include "base/log.h"
#include "content/map/map_style.h"
#include "content/world/shape_math.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"

namespace kite::app {
namespace {

// The distance from a segment to an axis-aligned box, 0 where they meet.
float SegmentBoxDistance(base::Vector2 a, base::Vector2 b, base::Vector2 centre, base::Vector2 half) {
    const std::array<base::Vector2, 4> corners{
        centre + base::Vector2(-half.x, -half.y), centre + base::Vector2(half.x, -half.y),
        centre + base::Vector2(half.x, half.y), centre + base::Vector2(-half.x, half.y)};
    const auto inside = [&](base::Vector2 p) {
        return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y;
    };
    if (inside(a) || inside(b)) {
        return 0.0f;
    }
    float best = 1e30f;
    for (size_t k = 0; k < corners.size(); ++k) {
        const base::Vector2 c = corners[k];
        const base::Vector2 d = corners[(k + 1) % corners.size()];
        if (content::SegmentsIntersect(a, b, c, d, nullptr)) {
            return 0.0f;
        }
        best = std::min({best, content::DistanceToSegment(c, a, b), content::DistanceToSegment(a, c, d),
                         content::DistanceToSegment(b, c, d)});
    }
    return best;
}

TEST(CourseMapNumbersTest, NoControlNumberStandsOnALineSymbol) {
    game::GameContent gameContent;
    base::Log log;
    // Clear of a line's middle by half the widest line symbol (a road of a map millimetre) and a little paper.
    const float clearance = 0.55f * content::map_style::metresPerMillimetre;
    for (const game::CourseRow& course : game::Courses()) {
        SCOPED_TRACE(std::string(course.map) + " " + std::string(course.distance));
        const std::optional<content::CourseOverprint> overprint = CourseOverprintOf(*course.table);
        ASSERT_TRUE(overprint.has_value());
        const content::MapPainter* painter = gameContent.Maps().PainterOf(course.map);
        ASSERT_NE(painter, nullptr);
        const content::OverprintLayout layout = painter->LayOut(*overprint);
        ASSERT_EQ(layout.numbers.size(), overprint->controls.size());
        for (size_t n = 0; n < layout.numbers.size(); ++n) {
            float nearest = 1e30f;
            for (const std::vector<base::Vector2>& line : painter->LineSymbols()) {
                for (size_t k = 0; k + 1 < line.size(); ++k) {
                    nearest = std::min(nearest, SegmentBoxDistance(line[k], line[k + 1], layout.numbers[n],
                                                                   layout.numberHalfSizes[n]));
                }
            }
            EXPECT_GE(nearest, clearance) << "number " << n + 1;
        }
    }
}

}  // namespace
}  // namespace kite::app

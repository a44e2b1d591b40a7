/*
 * Checks how a recorded run is cut into legs at its punch times, and how each leg is held against
 * a planned best route. The tests share one made-up run whose times and distances can be worked
 * out by hand. ComputeSplits gets the whole run with hand-made routes, one per leg in order, while
 * DistanceRun gets the track alone with two times.
 */
#include "game/history/splits.h"

#include <gtest/gtest.h>

#include <vector>

namespace kite::game {
namespace {

// A runner going east at 4 m/s for 10 s, then north at 2 m/s for 10 s, sampled every second; 2 m up and down as it
// goes, which the distance over the ground leaves out.
engine::RunRecord TwoLegRun() {
    engine::RunRecord run;
    for (int k = 0; k <= 20; ++k) {
        const auto t = static_cast<float>(k);
        // Measured with the height, each eastward second would be about 4.47 m instead of 4 m, so
        // the distances expected below would fail.
        const float height = k % 2 == 0 ? 0.0f : 2.0f;
        run.track.push_back(k <= 10 ? engine::TrackSample{t, {4.0f * t, height, 0.0f}}
                                    : engine::TrackSample{t, {40.0f, height, 2.0f * (t - 10.0f)}});
    }
    // The middle punch falls on the corner at (40, 0), so leg 1 is all eastward and leg F all
    // northward.
    run.punches = {0.0f, 10.0f, 20.0f};
    run.time = 20.0f;
    return run;
}

content::Route Best(float time, float length) {
    content::Route route;
    route.found = true;
    route.time = time;
    route.length = length;
    return route;
}

TEST(SplitsTest, EachLegHoldsItsTimeDistanceAndLossAgainstTheBest) {
    const engine::RunRecord run = TwoLegRun();
    // The loss is the leg's time less the best time: 0 - 0.5 = -0.5, 10 - 8 = 2 and 10 - 12 = -2.
    // A leg faster than its best keeps its negative loss.
    const std::vector<content::Route> best = {Best(0.5f, 2.0f), Best(8.0f, 32.0f), Best(12.0f, 20.0f)};
    const std::vector<Split> splits = ComputeSplits(run, best);
    ASSERT_EQ(splits.size(), 3u);
    struct Expected {
        const char* leg;
        float time;
        float lost;
        float distance;
        bool worst;
    };
    const Expected expected[] = {
        {"S", 0.0f, -0.5f, 0.0f, false}, {"1", 10.0f, 2.0f, 40.0f, false}, {"F", 10.0f, -2.0f, 20.0f, false}};
    for (size_t k = 0; k < splits.size(); ++k) {
        SCOPED_TRACE(expected[k].leg);
        EXPECT_EQ(splits[k].leg, expected[k].leg);
        EXPECT_FLOAT_EQ(splits[k].time, expected[k].time);
        EXPECT_TRUE(splits[k].hasBest);
        EXPECT_FLOAT_EQ(splits[k].bestTime, best[k].time);
        EXPECT_FLOAT_EQ(splits[k].bestLength, best[k].length);
        EXPECT_FLOAT_EQ(splits[k].lost, expected[k].lost);
        EXPECT_NEAR(splits[k].distance, expected[k].distance, 1e-4f);
    }
    EXPECT_TRUE(splits[1].worst);
    EXPECT_FALSE(splits[0].worst || splits[2].worst);
}

// A leg the planner found no way over, or has no route for, has no best and cannot be the worst.
TEST(SplitsTest, LegsWithoutABestRouteHaveNoLossAndAreNeverTheWorst) {
    const engine::RunRecord run = TwoLegRun();
    content::Route none;
    // There are two routes for three legs: leg 1 has a route that was not found, leg F has no
    // entry at all, and both must come out alike.
    const std::vector<Split> splits = ComputeSplits(run, {Best(1.0f, 1.0f), none});
    ASSERT_EQ(splits.size(), 3u);
    EXPECT_TRUE(splits[0].hasBest);
    // The start leg's loss is 0 - 1 = -1, below the 0 held by the legs without a best. Picking the
    // largest loss without looking at hasBest would mark the wrong leg.
    EXPECT_TRUE(splits[0].worst);
    for (size_t k : {size_t{1}, size_t{2}}) {
        EXPECT_FALSE(splits[k].hasBest);
        EXPECT_FALSE(splits[k].worst);
        EXPECT_FLOAT_EQ(splits[k].lost, 0.0f);
    }
    // A run without punches gives no splits.
    EXPECT_TRUE(ComputeSplits(engine::RunRecord{}, {}).empty());
}

TEST(SplitsTest, TheDistanceRunIsMeasuredBetweenAnyTwoTimesOfTheTrack) {
    const engine::RunRecord run = TwoLegRun();
    struct Case {
        float from;
        float to;
        float metres;
    };
    // Times between samples are interpolated: 9.5 to 10.5 takes 2 m before the corner and 1 m
    // after it. Times outside the track are cut to its ends, so -5 to 1 counts 0 to 1, and an
    // equal or reversed pair gives 0.
    const Case cases[] = {{0.0f, 20.0f, 60.0f}, {2.5f, 3.5f, 4.0f}, {9.5f, 10.5f, 3.0f}, {-5.0f, 1.0f, 4.0f},
                          {19.0f, 99.0f, 2.0f}, {5.0f, 5.0f, 0.0f}, {6.0f, 4.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DistanceRun(run.track, c.from, c.to), c.metres, 1e-4f) << c.from << " to " << c.to;
    }
}

}  // namespace
}  // namespace kite::game

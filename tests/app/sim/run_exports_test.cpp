// What kite runs and kite export-run write of stored runs: the list's lines and JSON, the GPX's times and
// georeference, and what the replay picture is made of.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/export_run_command.h"
#include "app/run_gpx.h"
#include "app/runs_command.h"

namespace kite::app {
namespace {

// Holds the text exports and the replay picture to exact values worked out from one hand-made run.
// Three of the tests build that run afresh here and pass it to RunsText, to RunGpx, or through
// ComputeSplits to ReplayOf; the other two try the time and georeference conversions on their own.
// The run's date is its finish, 11:33:32 UTC, so moments within it are counted back from there by
// its 269.94 s. Its punches are the start, control 1 and the finish, and its nine track points go
// a metre east every half second.
engine::RunRecord StoredRun() {
    engine::RunRecord run;
    run.id = 12;
    run.map = "Riverside";
    run.distance = "Distance \"1\"";
    run.level = 2;
    run.steering = 1;
    run.date = 1798284812;
    run.time = 269.94f;
    run.punches = {1.0f, 100.0f, 269.94f};
    for (int k = 0; k <= 8; ++k) {
        run.track.push_back({static_cast<float>(k) * 0.5f, {static_cast<float>(k), 3.0f, 0.0f}});
    }
    return run;
}

TEST(RunExportsTest, TimesAreWrittenInUtcToTheMillisecond) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 59.9996 s has to carry into the minute: rounding the seconds field alone would write 60.000.
    // The last case is a leap day in a century year, which exists because 2000 divides by 400.
    const Case cases[] = {{0.0, "1970-01-01T00:00:00.000Z"},
                          {1798284812.25, "2026-12-26T11:33:32.250Z"},
                          {59.9996, "1970-01-01T00:01:00.000Z"},
                          {951782400.5, "2000-02-29T00:00:00.500Z"}};
    for (const Case& c : cases) {
        EXPECT_EQ(UtcTime(c.seconds), c.text);
    }
}

TEST(RunExportsTest, EachMapHasItsOwnFictitiousPlaceAndMetresStayMetres) {
    struct Case {
        const char* map;
        double longitude;
    };
    const Case cases[] = {
        {"Study map", 0.00}, {"Three swamps", 0.05}, {"Three hills", 0.10}, {"Riverside", 0.15}, {"Elsewhere", 0.20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const Georeference reference = GeoreferenceOf(c.map);
        // Both start from a wrong value, so that an output left unwritten fails the check against
        // 0.
        double latitude = 1.0;
        double longitude = 1.0;
        ToLatitudeLongitude(reference, 0.0, 0.0, latitude, longitude);
        EXPECT_DOUBLE_EQ(latitude, 0.0);
        EXPECT_DOUBLE_EQ(longitude, c.longitude);
        // A kilometre east and one north: 1000 / 6378137 radians each.
        ToLatitudeLongitude(reference, 1000.0, 1000.0, latitude, longitude);
        EXPECT_NEAR(latitude, 0.0089831528, 1e-9);
        // On the equator a degree of longitude is as long as one of latitude, hence the same
        // number both ways.
        EXPECT_NEAR(longitude - c.longitude, 0.0089831528, 1e-9);
    }
}

TEST(RunExportsTest, TheListSaysEachRunOnALineOrAsJson) {
    EXPECT_EQ(RunsText({}, false), "No runs stored yet.\n");
    EXPECT_EQ(RunsText({}, true), "[]\n");
    const engine::RunRecord run = StoredRun();
    // 269.94 s is 4 min 29.94 s, shown to a tenth; the date loses its seconds.
    EXPECT_EQ(RunsText({run}, false),
              "12  2026-12-26 11:33 UTC  Riverside, Distance \"1\"  Elite, joystick  04:29.9\n");
    // The JSON keeps the full time and the level's number, but gives the steering as a word.
    EXPECT_EQ(RunsText({run}, true),
              "[{\"id\":12,\"map\":\"Riverside\",\"distance\":\"Distance \\\"1\\\"\",\"level\":2,\"steering\":"
              "\"joystick\",\"date\":\"2026-12-26T11:33:32.000Z\",\"time\":269.94,\"punches\":[1,100,269.94]}]\n");
}

TEST(RunExportsTest, TheGpxHoldsEveryPointAndPunchAtItsTime) {
    const engine::RunRecord run = StoredRun();
    const std::string gpx = RunGpx(run);
    size_t points = 0;
    // Searching from at + 1 leaves the match just counted behind; from at, find would return it
    // for ever.
    for (size_t at = gpx.find("<trkpt "); at != std::string::npos; at = gpx.find("<trkpt ", at + 1)) {
        ++points;
    }
    EXPECT_EQ(points, run.track.size());
    EXPECT_NE(gpx.find("<name>Riverside, Distance &quot;1&quot;</name>"), std::string::npos);
    // The run began its time before the finish's date: the first point at 11:29:02.06, the last 4 s later.
    EXPECT_NE(gpx.find("<time>2026-12-26T11:29:02.060Z</time></trkpt>"), std::string::npos) << gpx;
    // The closing trkpt tag is part of the search so that a waypoint's time cannot match.
    EXPECT_NE(gpx.find("<time>2026-12-26T11:29:06.060Z</time></trkpt>"), std::string::npos) << gpx;
    EXPECT_NE(gpx.find("<name>Start</name></wpt>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>1</name></wpt>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>Finish</name></wpt>"), std::string::npos);
}

TEST(RunExportsTest, TheReplayShowsTheRouteBySpeedAndATableWithTheWorstLegMarked) {
    const engine::RunRecord run = StoredRun();
    content::Route best;
    best.found = true;
    best.time = 50.0f;
    best.length = 200.0f;
    best.points = {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 5.0f}};
    // A leg's time is the difference of two punches: 1, 99 and 169.94 s here, each held against a
    // best of 50 s.
    const std::vector<game::Split> splits = game::ComputeSplits(run, {best, best, best});
    const content::ReplayPicture picture = ReplayOf(run, splits, {best, best, best});
    EXPECT_EQ(picture.route.size(), run.track.size());
    // Asserted, as front() on an empty vector is undefined.
    ASSERT_EQ(picture.speeds.size(), run.track.size() - 1);
    // One metre every half second.
    EXPECT_FLOAT_EQ(picture.speeds.front(), 2.0f);
    EXPECT_EQ(picture.bestRoutes.size(), 3u);
    // The heading, a row per leg and the total.
    ASSERT_EQ(picture.table.size(), splits.size() + 2);
    // The finish leg, 169.9 s against 50 s.
    EXPECT_EQ(picture.worstRow, 3);
    // Row 0 is the heading, so the legs S, 1 and F are rows 1 to 3: 169.94 - 50 gives +119.9, and
    // 99 - 50 gives +49.0.
    EXPECT_EQ(picture.table[3][0], "F");
    EXPECT_EQ(picture.table[3][3], "+119.9");
    EXPECT_EQ(picture.table[2][0], "1");
    EXPECT_EQ(picture.table[2][3], "+49.0");
    EXPECT_EQ(picture.table.back()[0], "All");
    EXPECT_EQ(picture.table.back()[1], "4:29.9");
}

}  // namespace
}  // namespace kite::app

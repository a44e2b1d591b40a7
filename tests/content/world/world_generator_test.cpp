/*
 * Runs the whole generator on a small hand-made description and checks the world or the problems
 * that come out. SmallWorld is the common base: one test takes it as it is, and others change a
 * single thing in their own copy, so a different outcome can be traced to that change. A result
 * holds an optional world and a list of problems, and the tests make sure the world exists before
 * they use it. The final test compares worlds by their hash.
 */
#include "content/world/world_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/log.h"
#include "content/world/outline_shapes.h"
#include "content/world/world_hash.h"

namespace kite::content {
namespace {

// A small world that generates cleanly: flat ground, a knoll with a control on it, a pond, a path, a river with
// a bridge.
WorldDescription SmallWorld() {
    WorldDescription d;
    d.name = "test";
    d.seed = 9;
    d.origin = {0.0f, 0.0f};
    // Width and depth count samples, so the ground spans 220 by 200 m.
    d.width = 221;
    d.depth = 201;
    d.bounds = {40.0f, 180.0f, 4.0f, 8.0f, 40.0f, 160.0f};
    // The edge lies exactly 30 m outside the bounds on all four sides, for instance 40 - 10 and
    // 210 - 180. Widening the bounds or shrinking the edge breaks the clean base, as the case with
    // maxX = 200 shows.
    d.edge = RectangleOutline({10.0f, 10.0f}, {210.0f, 190.0f});
    d.baseHeight = 5.0f;
    d.noise = {{0.3f, 40.0f, 2, 0.5f, 1u}};
    FeatureDef knoll;
    knoll.symbol = Symbol::Knoll;
    knoll.position = {60.0f, 60.0f};
    knoll.size = 2.0f;
    FeatureDef pond;
    pond.symbol = Symbol::Pond;
    pond.position = {120.0f, 140.0f};
    d.features = {knoll, pond};
    d.tracks = {{"long path", TrackKind::Path, {{20.0f, 100.0f}, {200.0f, 100.0f}}}};
    // The river runs past the edge at both ends, at z = 0 and z = 200, and meets the path at (170,
    // 100), where the crossing is placed.
    d.streams = {{"river", {{170.0f, 0.0f}, {170.0f, 200.0f}}, 12.0f, 1.5f, 3.0f, true}};
    d.crossings = {{CrossingKind::Bridge, "long path", {170.0f, 100.0f}}};
    // An anchor's ground must lie within 1.5 m below it. The base height of 5 fits the start's 4.5
    // to 6, but KP_1 needs 6.5 to 8, which the knoll under it must supply.
    d.anchors = {{"start", {100.0f, 6.0f, 60.0f}, Symbol::Finish}, {"KP_1", {60.0f, 8.0f, 60.0f}, Symbol::Knoll}};
    return d;
}

TEST(WorldGeneratorTest, SmallWorldGeneratesCleanly) {
    const WorldResult result = GenerateWorld(SmallWorld());
    // Problems are listed before the world is asserted, so a failed generation still prints its
    // reasons.
    for (const WorldProblem& problem : result.problems) {
        ADD_FAILURE() << problem.Text();
    }
    ASSERT_TRUE(result.world.has_value());
    const World& world = *result.world;
    // The bridge carries the path over the river; the river closes the edge where it crosses it.
    ASSERT_EQ(world.crossings.size(), 1u);
    EXPECT_EQ(world.crossings[0].kind, CrossingKind::Bridge);
    EXPECT_GT(world.crossings[0].a.y, world.streams[0].points[20].y);
    // The class on the bridge is the path's, not the river's; 30 m further north the same river is
    // Water.
    EXPECT_EQ(world.ground.ClassAt(170.0f, 100.5f), GroundClass::Path);
    EXPECT_EQ(world.ground.ClassAt(170.0f, 130.0f), GroundClass::Water);
    int waterPieces = 0;
    for (const EdgePiece& piece : world.edge) {
        waterPieces += piece.kind == EdgeKind::Water ? 1 : 0;
    }
    // The river cuts the rectangular edge twice, at z = 10 and at z = 190.
    EXPECT_EQ(waterPieces, 2);
    // The description gives its features no names; they are found by their symbol and a number
    // that starts at 1.
    ASSERT_NE(world.FindFeature("knoll 1"), nullptr);
    ASSERT_NE(world.FindFeature("pond 1"), nullptr);
    EXPECT_EQ(world.ground.ClassAt(120.0f, 140.0f), GroundClass::Water);
}

TEST(WorldGeneratorTest, FordsAreWadedNotSwum) {
    WorldDescription d = SmallWorld();
    d.crossings[0].kind = CrossingKind::Ford;
    const WorldResult result = GenerateWorld(d);
    ASSERT_TRUE(result.world.has_value());
    const World& world = *result.world;
    ASSERT_EQ(world.crossings.size(), 1u);
    EXPECT_EQ(world.crossings[0].kind, CrossingKind::Ford);
    // A ford's cells are Marsh, so they slow a runner to 0.6 and do not count as Water.
    EXPECT_EQ(world.ground.ClassAt(170.0f, 100.5f), GroundClass::Marsh);
    // The bed is raised so the water over the ford is shallow.
    const float level = world.streams[0].points[20].y;
    // The bed is less than 0.5 m under the water level at the ford, yet more than 1 m under it 30
    // m to the north, so the raising stays local.
    EXPECT_GT(world.heights.HeightAt(170.0f, 100.0f), level - 0.5f);
    EXPECT_LT(world.heights.HeightAt(170.0f, 130.0f), level - 1.0f);
}

TEST(WorldGeneratorTest, BadDescriptionsAreReportedByNameAndPosition) {
    // Each case spoils one thing and names the problem it must cause: the exact subject, a part of
    // the text, and the place, with z in the position's y.
    struct Case {
        const char* what = "";
        std::function<void(WorldDescription&)> spoil;
        const char* subject = "";
        base::Vector2 position;
        const char* text = "";
    };
    // Two limits are told apart here. The boulder at x = 215 and KP_4 at x = 5 are outside the
    // edge but still on the ground, so they are off the map; the track point at x = 260 is past
    // the last sample at 220 and leaves the ground altogether. The finish stands 0.4 m from the
    // start but wants 7.5 to 9 against 4.5 to 6, which no single height meets.
    const Case cases[] = {
        {"a feature off the map",
         [](WorldDescription& d) {
             FeatureDef boulder;
             boulder.symbol = Symbol::Boulder;
             boulder.position = {215.0f, 50.0f};
             d.features.push_back(boulder);
         },
         "boulder 1",
         {215.0f, 50.0f},
         "off the map"},
        {"a path into a pond",
         [](WorldDescription& d) {
             d.tracks.push_back({"pond path", TrackKind::Path, {{120.0f, 100.0f}, {120.0f, 185.0f}}});
         },
         "track 'pond path'",
         {120.5f, 130.0f},
         "pond 1"},
        {"a path over the river without a bridge",
         [](WorldDescription& d) { d.crossings.clear(); },
         "track 'long path'",
         {164.5f, 100.5f},
         "river"},
        {"two anchors at one spot wanting different ground",
         [](WorldDescription& d) {
             d.anchors.push_back({"finish", {100.3f, 9.0f, 60.2f}, Symbol::Finish});
         },
         "anchor 'finish'",
         {100.3f, 60.2f},
         "cannot have it"},
        {"a control with no feature of its symbol",
         [](WorldDescription& d) {
             d.anchors.push_back({"KP_2", {80.0f, 7.0f, 150.0f}, Symbol::Boulder});
         },
         "anchor 'KP_2'",
         {80.0f, 150.0f},
         "needs a boulder"},
        {"a control in water",
         [](WorldDescription& d) {
             d.anchors.push_back({"KP_3", {120.0f, 6.0f, 140.0f}, Symbol::Pond});
         },
         "anchor 'KP_3'",
         {120.0f, 140.0f},
         "stands in water"},
        {"ground too close to the catalogue's bounds",
         [](WorldDescription& d) { d.bounds.maxX = 200.0f; },
         "world 'test'",
         {40.0f, 40.0f},
         "30 m"},
        {"a track leaving the ground",
         [](WorldDescription& d) {
             d.tracks[0].points.push_back({260.0f, 100.0f});
         },
         "track 'long path'",
         {260.0f, 100.0f},
         "leaves the generated ground"},
        {"a crossing of no track",
         [](WorldDescription& d) {
             d.crossings.push_back({CrossingKind::Ford, "no such path", {170.0f, 50.0f}});
         },
         "crossing of track 'no such path'",
         {170.0f, 50.0f},
         "names no track"},
        {"a noise of no wavelength",
         [](WorldDescription& d) { d.noise[0].wavelength = 0.0f; },
         "noise",
         {0.0f, 0.0f},
         "positive wavelength"},
        {"a path junction placed by hand",
         [](WorldDescription& d) {
             FeatureDef junction;
             junction.symbol = Symbol::PathJunction;
             junction.position = {90.0f, 100.0f};
             d.features.push_back(junction);
         },
         "path junction",
         {90.0f, 100.0f},
         "cannot be placed by hand"},
        {"a control off the map",
         [](WorldDescription& d) {
             d.anchors.push_back({"KP_4", {5.0f, 6.0f, 100.0f}, Symbol::Finish});
         },
         "anchor 'KP_4'",
         {5.0f, 100.0f},
         "off the map"},
    };
    for (const Case& c : cases) {
        // A new description for each case keeps one case's damage out of the next.
        WorldDescription d = SmallWorld();
        c.spoil(d);
        base::Log log;
        // The capture has to be in place before GenerateWorld runs, or the lines logged during
        // generation would be missed.
        base::LogCapture capture(log);
        const WorldResult result = GenerateWorld(d, &log);
        EXPECT_FALSE(result.world.has_value()) << c.what;
        // Other problems may appear beside the expected one, since one mistake can have several
        // effects; the search needs only one match on both subject and text.
        const auto found = std::find_if(result.problems.begin(), result.problems.end(), [&](const WorldProblem& p) {
            return p.subject == c.subject && p.what.find(c.text) != std::string::npos;
        });
        if (found == result.problems.end()) {
            ADD_FAILURE() << c.what << ": no problem about " << c.subject;
            for (const WorldProblem& problem : result.problems) {
                ADD_FAILURE() << "  got " << problem.Text();
            }
            // Without a match there is nothing to dereference below, so the loop moves on and the
            // remaining cases still run.
            continue;
        }
        // Places are compared to within 2.5 m on each axis. The unbridged path, for example, is
        // expected at 164.5, the middle of the first cell inside the river's western side at 170 -
        // 6 = 164.
        EXPECT_NEAR(found->position.x, c.position.x, 2.5f) << c.what;
        EXPECT_NEAR(found->position.y, c.position.y, 2.5f) << c.what;
        // One developer-log line per problem, naming it.
        EXPECT_EQ(capture.Lines().size(), result.problems.size()) << c.what;
        EXPECT_TRUE(capture.Contains(found->Text())) << c.what;
    }
}

// Equal hashes from two separate runs show that nothing carries over from one run to the next.
// Changing the seed from 9 to 10 must change the hash, which shows that the seed reaches the world
// and that the hash notices it.
TEST(WorldGeneratorTest, SameDescriptionSameWorld) {
    const WorldResult first = GenerateWorld(SmallWorld());
    const WorldResult second = GenerateWorld(SmallWorld());
    ASSERT_TRUE(first.world.has_value() && second.world.has_value());
    EXPECT_EQ(WorldHash(*first.world), WorldHash(*second.world));
    WorldDescription other = SmallWorld();
    other.seed = 10;
    const WorldResult third = GenerateWorld(other);
    ASSERT_TRUE(third.world.has_value());
    EXPECT_NE(WorldHash(*first.world), WorldHash(*third.world));
}

}  // namespace
}  // namespace kite::content

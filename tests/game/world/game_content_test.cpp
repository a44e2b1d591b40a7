#include "game/world/game_content.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "content/world/world_generator.h"
#include "game/fixtures/fake_resources.h"
#include "game/scenes/course_templates.h"
#include "game/state/run_tuning.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/recording_audio_output.h"

namespace kite::game::scenes {
namespace {

constexpr const char* smallWorld = "Study map";

// Two games' content share nothing: each generates the worlds it is asked for once, counts its own, and paints its
// maps and plans its routes on its own worlds.
TEST(GameContentTest, TwoContentsEachGenerateTheirOwnWorlds) {
    base::Log log;
    GameContent first;
    GameContent second;
    const int before = content::WorldGenerations();

    const content::World* world = first.GetWorld(smallWorld, log);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(first.GetWorld(smallWorld, log), world);
    EXPECT_TRUE(first.HasWorld(smallWorld));
    EXPECT_FALSE(second.HasWorld(smallWorld));
    // The map and the routes come from the world already made.
    EXPECT_TRUE(first.Maps().Paint(smallWorld, nullptr).has_value());
    const content::RoutePlanner* planner = first.PlannerOf(smallWorld, log);
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(first.PlannerOf(smallWorld, log), planner);
    EXPECT_EQ(first.WorldsGenerated(), 1);
    EXPECT_EQ(content::WorldGenerations() - before, 1);

    // The second content's map makes its own world; the first's is left as it was.
    EXPECT_TRUE(second.Maps().Paint(smallWorld, nullptr).has_value());
    const content::World* other = second.GetWorld(smallWorld, log);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, world);
    EXPECT_EQ(second.WorldsGenerated(), 1);
    EXPECT_EQ(first.WorldsGenerated(), 1);
    EXPECT_EQ(content::WorldGenerations() - before, 2);
}

// The best routes of a world's courses are planned once, all together, and kept: asking again plans nothing, and
// the levels the ground's speed zones slow or speed up share one set, and a beginner's runs at full speed throughout.
TEST(GameContentTest, BestRoutesArePlannedOncePerWorldAndKept) {
    base::Log log;
    GameContent gameContent;
    const LegRoutes* beginner = gameContent.BestRoutesOf(smallWorld, "For beginer", 0, log);
    const LegRoutes* elite = gameContent.BestRoutesOf(smallWorld, "For beginer", 2, log);
    ASSERT_NE(beginner, nullptr);
    ASSERT_NE(elite, nullptr);
    EXPECT_NE(beginner, elite);
    EXPECT_EQ(gameContent.BestRoutesOf(smallWorld, "For beginer", 1, log), elite);
    EXPECT_EQ(gameContent.BestRoutesOf(smallWorld, "For beginer", 0, log), beginner);
    // The runner's place to the start, five controls, the finish.
    ASSERT_EQ(beginner->size(), 7u);
    ASSERT_EQ(elite->size(), 7u);
    for (size_t k = 0; k < beginner->size(); ++k) {
        ASSERT_TRUE((*beginner)[k].found && (*elite)[k].found) << "leg " << k;
        // A beginner runs every metre at full speed.
        EXPECT_NEAR((*beginner)[k].time, (*beginner)[k].length / runnerSpeed, 0.002f * (*beginner)[k].time) << k;
    }
    // The world's other courses came with the first ask.
    const LegRoutes* longer = gameContent.BestRoutesOf(smallWorld, "Distance 1", 2, log);
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->size(), 12u);
    EXPECT_EQ(gameContent.BestRoutesOf(smallWorld, "Distance 9", 2, log), nullptr);
    EXPECT_EQ(gameContent.WorldsGenerated(), 1);
}

// Planned ahead on a thread of their own as the world is made, the routes are the ones planned when asked; a content
// that goes while it plans ahead stops and goes cleanly.
TEST(GameContentTest, RoutesPlannedAheadAreTheOnesPlannedWhenAsked) {
    base::Log log;
    GameContent ahead;
    ahead.PlanRoutesAhead(true);
    ASSERT_NE(ahead.GetWorld(smallWorld, log), nullptr);
    GameContent asked;
    const LegRoutes* planned = ahead.BestRoutesOf(smallWorld, "Distance 2", 2, log);
    const LegRoutes* when = asked.BestRoutesOf(smallWorld, "Distance 2", 2, log);
    ASSERT_NE(planned, nullptr);
    ASSERT_NE(when, nullptr);
    ASSERT_EQ(planned->size(), when->size());
    for (size_t k = 0; k < planned->size(); ++k) {
        EXPECT_EQ((*planned)[k].time, (*when)[k].time) << "leg " << k;
        EXPECT_EQ((*planned)[k].points.size(), (*when)[k].points.size()) << "leg " << k;
    }
    {
        GameContent leaving;
        leaving.PlanRoutesAhead(true);
        ASSERT_NE(leaving.GetWorld(smallWorld, log), nullptr);
    }
}

// A name no world has is answered with nothing, once with a log line, and remembered: asking again neither logs
// nor tries again, and the route planner and the maps have nothing for it either.
TEST(GameContentTest, AMissingWorldIsLoggedOnceAndRemembered) {
    base::Log log;
    const base::LogCapture lines(log);
    GameContent gameContent(&log);
    EXPECT_EQ(gameContent.GetWorld("Nowhere", log), nullptr);
    EXPECT_TRUE(gameContent.HasWorld("Nowhere"));
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_TRUE(lines.Contains("No world is named \"Nowhere\""));
    EXPECT_EQ(gameContent.GetWorld("Nowhere", log), nullptr);
    EXPECT_EQ(gameContent.PlannerOf("Nowhere", log), nullptr);
    EXPECT_EQ(lines.Lines().size(), 1u);
    // The maps say why they have no picture, in the content's log.
    EXPECT_FALSE(gameContent.Maps().Paint("Nowhere", nullptr).has_value());
    EXPECT_TRUE(lines.Contains("course maps: no world \"Nowhere\" to map"));
    EXPECT_EQ(gameContent.WorldsGenerated(), 0);
}

// Sounds are made for engines that play them: a headless game with no audio output gets no clips and its
// templates none, and an engine that plays sound gets the game's sounds, made once.
TEST(GameContentTest, SoundsAreMadeOnlyForAnEngineThatPlaysThem) {
    GameContent gameContent;
    platform::HeadlessPlatform silent;
    const SoundClips& none = gameContent.Sounds(silent.GetEngine());
    EXPECT_EQ(none.menuMusic, nullptr);
    EXPECT_EQ(none.countdown, nullptr);
    EXPECT_TRUE(none.footsteps.For(GroundSound::ForestFloor).empty());

    platform::HeadlessPlatform heard;
    platform::RecordingAudioOutput audio;
    heard.GetEngine().SetAudioOutput(&audio);
    const SoundClips& sounds = gameContent.Sounds(heard.GetEngine());
    EXPECT_NE(sounds.menuMusic, nullptr);
    EXPECT_NE(sounds.punch, nullptr);
    EXPECT_FALSE(sounds.footsteps.For(GroundSound::ForestFloor).empty());
    EXPECT_EQ(&gameContent.Sounds(heard.GetEngine()), &sounds);
    EXPECT_NE(&gameContent.Templates(heard.GetEngine()), &gameContent.Templates(silent.GetEngine()));
    heard.GetEngine().SetAudioOutput(nullptr);
}

}  // namespace
}  // namespace kite::game::scenes

// The world on screen: every map seen from beside one of its controls, through Mesa's offscreen driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/world/world_catalogue.h"
#include "engine/render/gles3/gles3_renderer.h"
#include "engine/render/gles3/world_pass.h"
#include "engine/render/view_sight.h"
#include "engine/scene/scene.h"
#include "game/world/game_content.h"
#include "game/world/world_view_scene.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_renderer.h"

namespace kite::engine::gles3 {
namespace {

constexpr int width = 320;
constexpr int height = 180;

using testing::Look;
using testing::Sight;

// Builds the scene afresh on its own platform, draws it and reads it back. If the renderer can't
// attach or the scene can't start, the picture comes back empty and stats are left as they were;
// callers therefore compare the width before they judge any pixels.
Picture Shoot(const game::WorldViewDef& def, RenderStats* stats = nullptr) {
    // Declared before the platform because the engine is given its address: locals go in reverse
    // order, so the content outlives the engine.
    game::GameContent gameContent;
    platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, Screen{width, height}, false}};
    platform.GetEngine().SetContent(&gameContent);
    platform.GetEngine().Scenes().Register("world-view",
                                           [def](Scene& scene) { game::BuildWorldViewScene(scene, def); });
    std::string error;
    auto offscreen = platform::OffscreenRenderer::Attach(platform.GetEngine(), platform.GetLog(), error);
    EXPECT_NE(offscreen, nullptr) << error;
    if (offscreen == nullptr || !platform.Start("world-view")) {
        return {};
    }
    platform.RunFrames(2);
    if (stats != nullptr) {
        *stats = offscreen->Renderer().LastFrameStats();
    }
    return offscreen->Read();
}

class WorldViewMapTest : public ::testing::TestWithParam<std::string> {};

TEST_P(WorldViewMapTest, AControlShowsTheGroundAndTheFlagsOrange) {
    game::WorldViewDef def;
    def.world = GetParam();
    def.viewDistance = 4.0f;
    // The first control of the catalogue; maps without catalogue controls yet show their first feature.
    const std::optional<content::WorldDescription> description = content::DescribeWorld(def.world);
    ASSERT_TRUE(description.has_value());
    // -1 stands for "none chosen". The loop stops at the first anchor that is not a finish: with a
    // finish at 0 and another symbol at 1, the anchor becomes 1.
    def.anchor = -1;
    for (size_t k = 0; k < description->anchors.size(); ++k) {
        if (description->anchors[k].symbol != content::Symbol::Finish) {
            def.anchor = static_cast<int>(k);
            break;
        }
    }
    // Just one of the two is set: with an anchor found the feature is -1, without one the anchor
    // stays -1 and feature 0 is shown.
    def.feature = def.anchor < 0 ? 0 : -1;
    RenderStats stats;
    const Picture picture = Shoot(def, &stats);
    ASSERT_EQ(picture.width, width);
    const Sight sight = Look(picture);
    EXPECT_GT(sight.distinctColours, 60) << "the view is nearly uniform";
    EXPECT_GT(sight.orangePixels, 8) << "no flag orange in view";
    EXPECT_GT(stats.triangles, 1000) << "the ground was not drawn";
}

INSTANTIATE_TEST_SUITE_P(Maps, WorldViewMapTest,
                         ::testing::Values("Study map", "Three swamps", "Three hills", "Riverside"),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the spaces go: "Three swamps" becomes "Threeswamps".
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST(WorldViewTest, AFlagOutOfSightDistanceIsNotDrawn) {
    game::WorldViewDef def;
    def.world = "Study map";
    def.feature = 0;
    def.viewDistance = 200.0f;
    const Picture picture = Shoot(def);
    // Needed for the next check to mean anything: an empty picture has no orange pixels either and
    // would pass it.
    ASSERT_EQ(picture.width, width);
    EXPECT_EQ(Look(picture).orangePixels, 0);
}

TEST(WorldPassTest, DetailFallsWithDistance) {
    struct Case {
        float distance;
        int level;
    };
    // Each limit is tried from both sides and belongs to the coarser level: 47.9 gives 0 and 48
    // gives 1, 109 gives 1 and 110 gives 2, 219 gives 2 and 220 gives 3. 5000 shows that level 3
    // has no further limit up to there.
    for (const Case& c : {Case{0.0f, 0}, Case{47.9f, 0}, Case{48.0f, 1}, Case{109.0f, 1}, Case{110.0f, 2},
                          Case{219.0f, 2}, Case{220.0f, 3}, Case{5000.0f, 3}}) {
        EXPECT_EQ(WorldPass::LevelFor(c.distance), c.level) << "at " << c.distance << " m";
    }
}

}  // namespace
}  // namespace kite::engine::gles3

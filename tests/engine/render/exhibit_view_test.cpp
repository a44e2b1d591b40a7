// The symbol trainer's demonstration, through the real scene: for each exhibit the viewer stands before
// the exhibit's feature, which lies in the camera's view and takes a sensible share of the screen, neither a speck
// nor the whole picture, on an upright phone and on one turned on its side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/world/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/gles3/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/exhibit_stand.h"
#include "game/world/game_content.h"
#include "game/world/symbol_caption.h"
#include "platform/headless/headless_platform.h"

namespace kite::engine::gles3 {
namespace {

struct Seen {
    bool centreInView = false;
    // Share of the screen covered by the box around the feature's corners, clipped to the screen.
    float share = 0.0f;
};

glm::vec3 Ndc(const Camera& camera, base::Vector3 p, bool& inFront) {
    const glm::vec4 clip = camera.ViewProjection() * glm::vec4(p.x, p.y, p.z, 1.0f);
    inFront = clip.w > 0.0f;
    return glm::vec3(clip) / clip.w;
}

Seen Look(const Camera& camera, const content::Feature& feature, const content::World& world) {
    const base::Vector2 centre{feature.position.x, feature.position.z};
    const base::Vector2 across{-feature.axis.y, feature.axis.x};
    const float ground = world.heights.HeightAt(centre.x, centre.y);
    // A raised feature reaches its size above the ground; a hollow one is seen from its rim.
    const float rise = std::max(feature.size, 0.0f);
    std::vector<base::Vector3> points;
    for (const float along : {-1.0f, 1.0f}) {
        for (const float side : {-1.0f, 1.0f}) {
            const base::Vector2 corner =
                centre + feature.axis * (along * feature.halfLength) + across * (side * feature.halfWidth);
            const float y = world.heights.HeightAt(corner.x, corner.y);
            points.push_back({corner.x, y, corner.y});
            points.push_back({corner.x, y + rise, corner.y});
        }
    }
    Seen seen;
    bool inFront = false;
    // The centre on the ground and a third of the way up: a tall tree's crown may reach above a landscape picture,
    // but its trunk and lower crown are in it.
    seen.centreInView = true;
    for (const float up : {0.0f, rise / 3.0f}) {
        const glm::vec3 ndc = Ndc(camera, {centre.x, ground + up, centre.y}, inFront);
        seen.centreInView = seen.centreInView && inFront && std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f;
    }
    float left = 1.0f;
    float right = -1.0f;
    float bottom = 1.0f;
    float topEdge = -1.0f;
    for (const base::Vector3& p : points) {
        const glm::vec3 ndc = Ndc(camera, p, inFront);
        if (!inFront) {
            // A corner behind the eye: the feature reaches past the picture's edges.
            return {seen.centreInView, 1.0f};
        }
        left = std::min(left, std::max(ndc.x, -1.0f));
        right = std::max(right, std::min(ndc.x, 1.0f));
        bottom = std::min(bottom, std::max(ndc.y, -1.0f));
        topEdge = std::max(topEdge, std::min(ndc.y, 1.0f));
    }
    seen.share = std::max(right - left, 0.0f) * std::max(topEdge - bottom, 0.0f) / 4.0f;
    return seen;
}

TEST(ExhibitViewTest, EveryExhibitStandsInViewAndTakesASensibleShareOfTheScreen) {
    game::GloballObj::ResetForTests();
    game::GameContent gameContent;
    for (const Screen screen : {Screen{1080, 1920}, Screen{1920, 1080}}) {
        platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, screen, false}};
        platform.GetEngine().SetContent(&gameContent);
        platform.GetEngine().Scenes().Register("Demonstrate", game::BuildDemonstrateScene);
        const content::World* world = gameContent.GetWorld("Demonstrate", platform.GetLog());
        ASSERT_NE(world, nullptr);
        for (int entry = 0; entry < static_cast<int>(game::GloballObj::demo.size()); ++entry) {
            const int symbol = entry + 1;
            SCOPED_TRACE(game::SymbolCaption(symbol) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            platform.Prefs().Set(game::keys::symbol, entry);
            ASSERT_TRUE(platform.Start("Demonstrate"));
            ASSERT_TRUE(
                game::SceneLoading::WaitUntilLoaded(platform.GetEngine(), [&platform] { platform.RunFrame(); }));
            platform.RunFrames(3);
            Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
            const base::Vector3 viewpoint = game::GloballObj::demo[static_cast<size_t>(entry)];
            const content::Feature* exhibit =
                game::ExhibitStands::ExhibitOf(*world, symbol, {viewpoint.x, viewpoint.z});
            ASSERT_NE(exhibit, nullptr);
            const GameObject* eye = scene.Find("Main Camera");
            ASSERT_NE(eye, nullptr);
            Camera camera;
            camera.SetViewport(screen.width, screen.height);
            camera.SetPose(eye->GetTransform().Position(), eye->GetTransform().Rotation());

            // Standing off the feature, neither on it nor far away.
            const base::Vector2 at{eye->GetTransform().Position().x, eye->GetTransform().Position().z};
            EXPECT_FALSE(exhibit->Covers(at, 0.0f)) << "the viewer stands on the feature";
            EXPECT_TRUE(exhibit->Covers(at, game::ExhibitStands::farthest + 0.5f)) << "the viewer stands too far off";
            EXPECT_FALSE(exhibit->Covers(at, game::ExhibitStands::nearest - 0.5f)) << "the viewer stands too close";
            const Seen seen = Look(camera, *exhibit, *world);
            EXPECT_TRUE(seen.centreInView);
            EXPECT_GT(seen.share, 0.01f);
            EXPECT_LT(seen.share, 0.9f);
            // The symbol and its name are on the screen.
            EXPECT_EQ(scene.Find("ExhibitName")->GetComponent<Text>()->GetText(), game::SymbolCaption(symbol));
        }
    }
    game::GloballObj::ResetForTests();
}

}  // namespace
}  // namespace kite::engine::gles3

/*
 * Build lays out the screen and puts the component on an object named "Loader", the name by which
 * Shows finds it again. OnFrame then moves the stage from World to Scene to Done, one step a
 * frame, and Show keeps the text line and the bar in step with it. The last step loads the current
 * scene again under its own name.
 */
#include "game/scenes/loading_screen.h"

#include <algorithm>
#include <utility>

#include "base/assert.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/scenes/ui_kit.h"
#include "game/world/game_content.h"

namespace kite::game {

namespace {

using engine::GameObject;

// How far the bar stands once the world is generated: building the scene takes about as long again.
constexpr float worldDone = 0.5f;

constexpr float barWidth = 1200.0f;
constexpr float barHeight = 56.0f;
// The bar's frame shows round the fill.
constexpr float barBorder = 6.0f;

}  // namespace

bool LoadingScreen::Needed(engine::Engine& engine, const LoadingNeeds& needs) {
    return !GameContent::Of(engine).HasWorld(needs.world);
}

// The component is checked as well as the name, so another object called "Loader" does not count.
bool LoadingScreen::Shows(const engine::Scene& scene) {
    const GameObject* loader = scene.FindIncludingInactive("Loader");
    return loader != nullptr && loader->GetComponent<LoadingScreen>() != nullptr;
}

void LoadingScreen::Build(engine::Scene& scene, const std::string& title, LoadingNeeds needs) {
    UiKit kit(scene);
    const bool landscape = kit.Landscape();
    const float width = landscape ? barWidth : kit.ReferenceScreen().x - 120.0f;
    kit.Fill("Loading screen").AddComponent<engine::Image>(nullptr, UiKit::Backdrop());
    // The title may be as wide as the screen: a map's name on one line.
    const float titleWidth = kit.ReferenceScreen().x - 80.0f;
    kit.Label("LoadingTitle", At({0.5f, 0.5f}, {0.5f, 0.0f}, {titleWidth, 130.0f}, {0.0f, 150.0f}), title, 88.0f,
              nullptr, UiKit::Accent(), engine::TextAlign::Center, true);
    kit.Label("LoadingText", At({0.5f, 0.5f}, {0.5f, 0.0f}, {width, 80.0f}, {0.0f, 60.0f}), "Loading", 60.0f);
    GameObject& bar = kit.Picture("LoadingBar", At({0.5f, 0.5f}, {0.5f, 1.0f}, {width, barHeight}, {0.0f, 20.0f}),
                                  nullptr, UiKit::PanelColor());
    // Anchored and pivoted at its left edge, so the fill grows rightwards. It is made at full
    // width, on a landscape screen 1200 - 2 * 6 = 1188, which OnCreate reads as the measure of a
    // full bar.
    GameObject& fill = kit.Picture(
        "LoadingBarFill",
        At({0.0f, 0.5f}, {0.0f, 0.5f}, {width - 2.0f * barBorder, barHeight - 2.0f * barBorder}, {barBorder, 0.0f}),
        nullptr, UiKit::Accent(), &bar);
    engine::Text& stage = kit.Label("LoadingStage", At({0.5f, 0.5f}, {0.5f, 1.0f}, {width, 140.0f}, {0.0f, -60.0f}),
                                    std::string(StageText(Stage::World)), 48.0f);
    scene.CreateObject("Loader").AddComponent<LoadingScreen>(std::move(needs), stage, fill);
}

LoadingScreen::LoadingScreen(LoadingNeeds needs, engine::Text& stageLine, engine::GameObject& barFill)
    : needs_(std::move(needs)), stageLine_(&stageLine), barFill_(&barFill) {}

std::string_view LoadingScreen::StageText(Stage stage) {
    switch (stage) {
        case Stage::World:
            return "Generating the terrain";
        case Stage::Scene:
        case Stage::Done:
            return "Building the ground, obstacles and scenery";
    }
    return "";
}

void LoadingScreen::OnCreate() {
    auto* rect = barFill_->GetComponent<engine::UiRect>();
    KITE_ASSERT(rect != nullptr);
    // Read before the first Show, which shrinks the fill to nothing; read later, the full width
    // would be lost.
    barWidth_ = rect->Size().x;
    Show(Stage::World, 0.0f);
}

void LoadingScreen::Show(Stage stage, float progress) {
    stage_ = stage;
    // The larger value wins, so the bar never moves back. At 0.5 a full width of 1188 gives a fill
    // of 594.
    progress_ = std::max(progress_, progress);
    stageLine_->SetText(std::string(StageText(stage)));
    auto* rect = barFill_->GetComponent<engine::UiRect>();
    rect->SetSize({barWidth_ * progress_, rect->Size().y});
}

void LoadingScreen::OnFrame() {
    if (!drawn_) {
        drawn_ = true;
        return;
    }
    switch (stage_) {
        case Stage::World:
            GameContent::Of(GetEngine()).GetWorld(needs_.world, Log());
            // The map paints in the background from now on, whatever the scene is built to do with it.
            if (engine::Resources* resources = GetEngine().GetResources();
                resources != nullptr && !needs_.mapPicture.empty()) {
                resources->LoadImageLater(needs_.mapPicture);
            }
            // The stage changes here but the scene is loaded only on the next frame, so the
            // half-full bar and its new text can be drawn first.
            Show(Stage::Scene, worldDone);
            return;
        case Stage::Scene:
            // The scene's builder now finds everything ready; the bar stands full while it builds.
            Show(Stage::Done, 1.0f);
            // The stage is already Done, so a further frame before the scene is replaced does
            // nothing instead of loading it twice.
            Scenes().LoadScene(CurrentScene().Name());
            return;
        case Stage::Done:
            return;
    }
}

}  // namespace kite::game

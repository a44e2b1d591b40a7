// The symbol demonstration "Demonstrate": the runner free on the demonstration world, with compass and joystick.
#include "game/scenes/run_scenes.h"

#include <utility>

#include "base/vector2.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/menus/help_menu.h"
#include "game/movement/footsteps.h"
#include "game/scenes/loading_screen.h"
#include "game/scenes/run_parts.h"
#include "game/state/picture_paths.h"
#include "game/state/run_tuning.h"
#include "game/state/skies.h"
#include "game/symbols/exhibit_view.h"
#include "game/symbols/plaer_accal_demo.h"
#include "game/symbols/start_demo.h"
#include "game/world/game_content.h"
#include "game/world/run_world.h"

namespace kite::game {

using engine::GameObject;

// Builds either the loading screen or the whole demonstration, never both. The order below follows
// the pointers: the runner, compass and joystick are made before the scripts that are given their
// addresses.
void BuildDemonstrateScene(engine::Scene& scene) {
    LoadingNeeds needs{"Demonstrate", ""};
    if (LoadingScreen::Needed(scene.GetEngine(), needs)) {
        // Moving needs is fine here because the function returns straight after.
        LoadingScreen::Build(scene, "Symbol trainer", std::move(needs));
        return;
    }
    scene.SetSky(SkyAt(0));
    GameContent& gameContent = GameContent::Of(scene.GetEngine());
    const content::World* world = gameContent.GetWorld("Demonstrate", scene.GetEngine().GetLog());
    // The demonstration has no course, and the terrain does not slow the runner.
    AddRunWorld(scene, world, false);
    // The world may be null. The runner is added all the same and then stays where AddRunner put
    // it.
    const Runner runner = AddRunner(scene);
    // With corners at (0, 0) and (200, 100) the middle is (100, 50).
    if (world != nullptr) {
        // Where the viewer stands until the chosen symbol's viewpoint is known: the middle of the world.
        const base::Vector2 middle = (world->heights.Origin() + world->heights.FarCorner()) * 0.5f;
        // The map's y becomes the scene's z, and the height comes from the ground at that point.
        // The extra 0.5 starts the runner above the surface instead of in it.
        runner.object->GetTransform().SetPosition(
            {middle.x, world->heights.HeightAt(middle.x, middle.y) + 0.5f, middle.y});
    }

    UiKit kit(scene);
    GameObject& compass = kit.Picture("compass", CompassPlace(), kit.LoadPicture(game::picture_paths::compass));
    GameObject& stickObject = kit.Element("Joystick", StickPlace());
    auto& joystick = stickObject.AddComponent<engine::Joystick>();
    kit.Button("menu", At({0.0f, 1.0f}, {0.0f, 1.0f}, {220.0f, 96.0f}, {30.0f, -30.0f}), "Menu")
        .AddComponent<HelpMenu>();

    // Given the runner object, as are the two scripts further down, so all three work on the same
    // one.
    scene.CreateObject("Viewer").AddComponent<StartDemo>(StartDemoDef{runner.object});
    // The exhibit's symbol and name at the top of the screen, between the way back and the compass.
    GameObject& panel = Backing(kit, "ExhibitPanel", At({0.5f, 1.0f}, {0.5f, 1.0f}, {340.0f, 290.0f}, {0.0f, -30.0f}));
    // Created without a picture, and the label below without text; both are handed to ExhibitView.
    GameObject& symbol = kit.Picture("ExhibitSymbol", At({0.5f, 1.0f}, {0.5f, 1.0f}, {180.0f, 180.0f}, {0.0f, -16.0f}),
                                     nullptr, base::Color::White(), &panel);
    engine::Text& name = kit.Label("ExhibitName", At({0.5f, 0.0f}, {0.5f, 0.0f}, {320.0f, 80.0f}, {0.0f, 8.0f}), "",
                                   40.0f, &panel, UiKit::Ink(), engine::TextAlign::Center, true);
    scene.CreateObject("Exhibit").AddComponent<ExhibitView>(
        ExhibitViewDef{runner.object, &compass, symbol.GetComponent<engine::Image>(), &name});
    // Shares the compass with ExhibitView and takes the joystick made above, so both elements must
    // last as long as the runner's scripts.
    runner.object->AddComponent<PlaerAccalDemo>(PlaerAccalDemoDef{&compass, runner.body, runnerSpeed, &joystick});
    runner.object->AddComponent<engine::AudioSource>();
    FootstepsDef steps;
    steps.clips = gameContent.Sounds(scene.GetEngine()).footsteps;
    // There is no course here and so no start to run through, which is why the steps are not tied
    // to a run.
    steps.onlyWhileRunning = false;
    if (world != nullptr) {
        // Set only with a world, since the ground sounds are derived from it; otherwise groundAt
        // keeps its default.
        steps.groundAt = GroundSoundsOf(*world);
    }
    runner.object->AddComponent<Footsteps>(std::move(steps));
}

}  // namespace kite::game

// The run scenes, one per map: the world, the runner, the run screen and the course setup.
#include "game/scenes/run_scenes.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/history/run_recorder.h"
#include "game/movement/footsteps.h"
#include "game/movement/plaer_accal.h"
#include "game/movement/plaer_location.h"
#include "game/movement/runner_settings.h"
#include "game/run/kp_creat.h"
#include "game/run/start_btn.h"
#include "game/runscreen/canvas_click.h"
#include "game/runscreen/menu.h"
#include "game/runscreen/pause.h"
#include "game/runscreen/reload.h"
#include "game/scenes/course_templates.h"
#include "game/scenes/loading_screen.h"
#include "game/scenes/map_panel.h"
#include "game/scenes/run_overlays.h"
#include "game/scenes/run_parts.h"
#include "game/scenes/sky_selector.h"
#include "game/state/catalogue.h"
#include "game/state/picture_paths.h"
#include "game/state/run_tuning.h"
#include "game/state/skies.h"
#include "game/world/game_content.h"
#include "game/world/run_world.h"

namespace kite::game {

namespace {

using engine::GameObject;
using engine::TextAlign;
namespace paths = game::picture_paths;

// A panel of the run screen's top row, placed by the screen's way round.
struct PanelRow {
    const char* name = "";
    Place landscape;
    Place portrait;
};

constexpr std::array<PanelRow, 2> topPanels{{
    // The clock.
    {"WatchPanel",
     {{1.0f, 1.0f}, {1.0f, 1.0f}, {260.0f, 90.0f}, {-270.0f, -30.0f}},
     {{0.0f, 1.0f}, {0.0f, 1.0f}, {260.0f, 90.0f}, {30.0f, -30.0f}}},
    // The next control.
    {"NextControl",
     {{1.0f, 1.0f}, {1.0f, 1.0f}, {210.0f, 270.0f}, {-30.0f, -260.0f}},
     {{1.0f, 1.0f}, {1.0f, 1.0f}, {190.0f, 250.0f}, {-260.0f, -30.0f}}},
}};

// The run buttons from the corner out: leave, pause and restart.
struct RunButtonRow {
    const char* name = "";
    std::string_view picture;
};

constexpr std::array<RunButtonRow, 3> runButtons{{
    {"menu", paths::leave},
    {"pause", paths::pause},
    {"reload", paths::reload},
}};

// The course map the course setup will show: the stored course's, as the setup finds it.
std::string CourseMapPicture(engine::Engine& engine) {
    return std::string(StoredCourse(engine.Prefs(), engine.GetLog()).mapImage);
}

}  // namespace

void BuildRunScene(engine::Scene& scene) {
    BuildRunSceneOf(scene, scene.Name());
}

void BuildRunSceneOf(engine::Scene& scene, const std::string& mapName) {
    engine::Engine& engine = scene.GetEngine();
    LoadingNeeds needs{mapName, CourseMapPicture(engine)};
    if (LoadingScreen::Needed(engine, needs)) {
        LoadingScreen::Build(scene, mapName, std::move(needs));
        return;
    }
    scene.SetSky(SkyAt(0));
    GameContent& gameContent = GameContent::Of(engine);
    const content::World* world = gameContent.GetWorld(mapName, engine.GetLog());
    AddRunWorld(scene, world, true);
    const Runner runner = AddRunner(scene);
    const SoundClips& sounds = gameContent.Sounds(engine);

    UiKit kit(scene);
    const bool landscape = kit.Landscape();
    // The tap area under everything: taps on the left show or hide the map, on the right the run buttons.
    GameObject& tapArea = kit.Fill("TapArea");
    tapArea.GetComponent<engine::UiRect>()->SetRaycastTarget(true);
    tapArea.AddComponent<engine::Image>(nullptr, base::Color{0.0f, 0.0f, 0.0f, 0.0f});

    const FeedbackLayers feedback = AddFeedbackLayers(kit);
    const MapPanel map = AddMapPanel(kit, mapName);

    GameObject& compass = kit.Picture("compass", CompassPlace(), kit.LoadPicture(paths::compass));
    // The top row's panels, each in its corner for the screen's way round.
    std::array<GameObject*, topPanels.size()> panels{};
    for (size_t i = 0; i < topPanels.size(); ++i) {
        panels[i] = &Backing(kit, topPanels[i].name, landscape ? topPanels[i].landscape : topPanels[i].portrait);
    }
    GameObject& watchPanel = *panels[0];
    GameObject& next = *panels[1];
    engine::Text& watch = kit.Label("Watch", At({0.5f, 0.5f}, {0.5f, 0.5f}, {240.0f, 80.0f}), "00:00", 60.0f,
                                    &watchPanel, UiKit::Ink(), TextAlign::Center, true);
    // The next control: its number over its description symbol.
    engine::Text& number = kit.Label("KP", At({0.5f, 1.0f}, {0.5f, 1.0f}, {180.0f, 64.0f}, {0.0f, -6.0f}), "1", 52.0f,
                                     &next, UiKit::Ink(), TextAlign::Center, true);
    GameObject& znak = kit.Picture("znak", At({0.5f, 0.0f}, {0.5f, 0.0f}, {170.0f, 170.0f}, {0.0f, 10.0f}), nullptr,
                                   base::Color::White(), &next);
    auto& znakImage = *znak.GetComponent<engine::Image>();

    // The run buttons, hidden until the player taps the right half or the run ends.
    const auto runButtonPlace = [&](int index) {
        constexpr float side = 140.0f;
        constexpr float pitch = 160.0f;
        return landscape
                   ? At({1.0f, 0.0f}, {1.0f, 0.0f}, {side, side}, {-30.0f, 30.0f + static_cast<float>(index) * pitch})
                   : At({1.0f, 0.0f}, {1.0f, 0.0f}, {side, side}, {-30.0f - static_cast<float>(index) * pitch, 30.0f});
    };
    std::array<GameObject*, runButtons.size()> buttons{};
    for (size_t i = 0; i < runButtons.size(); ++i) {
        buttons[i] = &IconButton(kit, runButtons[i].name, runButtonPlace(static_cast<int>(i)), runButtons[i].picture);
    }
    GameObject& menu = *buttons[0];
    GameObject& pause = *buttons[1];
    GameObject& reload = *buttons[2];

    GameObject& stickObject = kit.Element("Joystick", StickPlace());
    auto& joystick = stickObject.AddComponent<engine::Joystick>();

    // The start button stays clear of the open map: in the middle of the right half of a landscape screen, under
    // the map on a portrait one.
    const base::Vector2 startOffset =
        landscape ? base::Vector2{kit.ReferenceScreen().x * 0.25f, 60.0f} : base::Vector2{0.0f, 300.0f};
    GameObject& startButton =
        IconButton(kit, "StartBtn", At({0.5f, 0.0f}, {0.5f, 0.0f}, {384.0f, 144.0f}, startOffset), paths::start);
    startButton.AddComponent<engine::AudioSource>(engine::AudioSourceDef{sounds.countdown, false, 1.0f});
    engine::Text& count = kit.Label("StartCount", At({0.5f, 1.0f}, {0.5f, 0.0f}, {300.0f, 200.0f}, {0.0f, 20.0f}), "",
                                    180.0f, &startButton, UiKit::Accent(), TextAlign::Center, true);
    auto& startScript = startButton.AddComponent<startBtn>();
    startScript.clip = sounds.countdown;
    startScript.bClip = sounds.startSignal;
    startScript.st = &count;

    // Over the map and the buttons, under the dialog.
    AddSkySelector(kit);

    PauseDef pauseDef;
    pauseDef.joystick = &joystick;
    pauseDef.pause = kit.LoadPicture(paths::pause);
    pauseDef.play = kit.LoadPicture(paths::play);
    pauseDef.image = pause.GetComponent<engine::Image>();
    AddPausedSign(kit, pause.AddComponent<Pause>(pauseDef));
    AddFinishCard(kit);
    // Over every element of the run screen, so that while it asks it takes every tap.
    GameObject& dialog = AddConfirmationDialog(kit, stickObject);
    menu.AddComponent<Menu>(MenuDef{&dialog});
    reload.AddComponent<Reload>(ReloadDef{&dialog});
    auto& taps = tapArea.AddComponent<CanvasClick>(CanvasClickDef{map.panel, &reload, &pause, &menu});
    FollowAndHandle(map, kit, *runner.object, taps);

    PlaerAccalDef controller;
    controller.compass = &compass;
    controller.rb = runner.body;
    controller.speed = runnerSpeed;
    controller.variableJoystick = &joystick;
    controller.plaerPosition = map.marker;
    controller.map = map.panel;
    controller.tWatch = &watch;
    const auto& steering = runner.object->AddComponent<PlaerAccal>(controller);
    // After the controller, so that each frame it records where the runner got to and the clock the run shows.
    runner.object->AddComponent<RunRecorder>();
    AddRunFeedback(kit, feedback, number.GetGameObject(), steering);
    AddRunPrompts(kit, steering, startScript);
    // One script owns the position marker: the runner places and blinks it at the levels that show it whatever the
    // option says; at the elite level the indicator does, as the option says.
    if (!RunnerSettings::Read(engine.Prefs(), engine.GetLog()).RunnerMarksMap()) {
        runner.object->AddComponent<PlaerLocation>(PlaerLocationDef{map.marker});
    }
    runner.object->AddComponent<engine::AudioSource>();
    FootstepsDef steps;
    steps.clips = sounds.footsteps;
    if (world != nullptr) {
        steps.groundAt = GroundSoundsOf(*world);
    }
    runner.object->AddComponent<Footsteps>(std::move(steps));

    const CourseTemplates& templates = gameContent.Templates(engine);
    auto& setup = scene.CreateObject("CourseSetup").AddComponent<KP_creat>();
    setup.st = &templates.startTemplate;
    setup.fn = &templates.finish;
    setup.map = map.mapImage;
    setup.znak = &znakImage;
    setup.fp = runner.object;
    setup.compass = &compass;
    setup.map1 = map.panel;
    setup.reload = &reload;
    setup.pouse = &pause;
    setup.menu = &menu;
}

}  // namespace kite::game

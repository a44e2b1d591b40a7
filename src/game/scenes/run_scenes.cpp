#include "game/scenes/run_scenes.h"

#include <array>
#include <string>
#include <vector>

#include "base/log.h"
#include "content/map/map_frame.h"
#include "content/sound/ground_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/help_menu.h"
#include "game/movement/footsteps.h"
#include "game/movement/plaer_accal.h"
#include "game/movement/plaer_location.h"
#include "game/movement/run_motion.h"
#include "game/movement/runner_settings.h"
#include "game/run/kp_creat.h"
#include "game/run/map_view_update.h"
#include "game/run/start_btn.h"
#include "game/runscreen/canvas_click.h"
#include "game/runscreen/click.h"
#include "game/runscreen/dialog_no.h"
#include "game/runscreen/dialog_yes.h"
#include "game/runscreen/map_follower.h"
#include "game/runscreen/menu.h"
#include "game/runscreen/pause.h"
#include "game/runscreen/reload.h"
#include "game/runscreen/rotate_controller.h"
#include "game/runscreen/sky_button.h"
#include "game/scenes/course_templates.h"
#include "game/scenes/game_content.h"
#include "game/scenes/loading_screen.h"
#include "game/scenes/sky_thumbnail.h"
#include "game/scenes/ui_kit.h"
#include "game/scenes/world_physics.h"
#include "game/scenes/world_view.h"
#include "game/state/catalogue.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"
#include "game/state/run_tuning.h"
#include "game/state/skies.h"
#include "game/symbols/plaer_accal_demo.h"
#include "game/symbols/start_demo.h"

namespace kite::game {

namespace {

using engine::GameObject;
using engine::TextAlign;
namespace paths = game::picture_paths;

// The runner: a body a little narrower than the shoulders, eyes at a grown-up's height.
constexpr float runnerRadius = 0.35f;
constexpr float runnerHeight = 1.8f;
constexpr float eyeHeight = 1.7f;
// Markers on the map, in screen pixels on the reference screen.
constexpr float handSide = 120.0f;
constexpr float markerSide = 48.0f;

Place At(base::Vector2 anchor, base::Vector2 pivot, base::Vector2 size, base::Vector2 offset = {}) {
    return Place{anchor, pivot, size, offset};
}

// The joystick in the bottom-left corner, and the height its top reaches.
constexpr float stickSide = 300.0f;
constexpr float stickMargin = 40.0f;
constexpr float stickTop = stickMargin + stickSide;

Place StickPlace() {
    return At({0.0f, 0.0f}, {0.0f, 0.0f}, {stickSide, stickSide}, {stickMargin, stickMargin});
}

// The compass turns about its middle as the runner turns, so that it stays in its corner whatever way it faces.
Place CompassPlace() {
    constexpr float side = 210.0f;
    constexpr float margin = 30.0f;
    return At({1.0f, 1.0f}, {0.5f, 0.5f}, {side, side}, {-margin - side * 0.5f, -margin - side * 0.5f});
}

struct Runner {
    GameObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
};

// The runner stands with its pivot at its feet; the renderer looks through its "Main Camera".
Runner AddRunner(engine::Scene& scene) {
    GameObject& runner = scene.CreateObject("Runner");
    engine::CapsuleColliderDef capsule;
    capsule.center = {0.0f, runnerHeight * 0.5f, 0.0f};
    capsule.radius = runnerRadius;
    capsule.height = runnerHeight;
    runner.AddComponent<engine::CapsuleCollider>(capsule);
    engine::RigidbodyDef bodyDef;
    bodyDef.freezeRotation = true;
    auto& body = runner.AddComponent<engine::Rigidbody>(bodyDef);
    GameObject& camera = scene.CreateObject("Main Camera", &runner);
    camera.GetTransform().SetLocalPosition({0.0f, eyeHeight, 0.0f});
    camera.AddComponent<RunMotion>();
    return {&runner, &body};
}

void AddWorld(engine::Scene& scene, const content::World* world, bool withSpeedZones) {
    if (world == nullptr) {
        return;
    }
    WorldPhysics::Add(scene, *world, withSpeedZones);
    AddWorldView(scene, *world);
}

// A panel of the run screen: a dark, see-through backing that takes no presses.
GameObject& Backing(UiKit& kit, const std::string& name, const Place& place, GameObject* parent = nullptr) {
    return kit.Picture(name, place, nullptr, UiKit::PanelColor(), parent);
}

struct MapPanel {
    GameObject* panel = nullptr;
    GameObject* map = nullptr;
    engine::Image* mapImage = nullptr;
    GameObject* hand = nullptr;
    GameObject* marker = nullptr;
    // Screen pixels per metre at the panel's reading scale.
    float scale = 1.0f;
};

// How far a finger may move on the map and still tap it rather than drag it, in reference pixels: about 3 mm on a
// phone of 400 to 450 pixels an inch.
constexpr float mapTapSlop = 50.0f;

// Room the portrait panel leaves for the run screen's top row (clock, next control, compass) and, below it, for the
// start button and the run buttons.
constexpr float portraitTopRow = 300.0f;
constexpr float portraitBottomRow = 480.0f;

// The map panel and in it the map picture "MAP", laid out in world metres so that the markers' rules hold: local
// (x, y) of "MAP" is world (x, z), with the world origin at its pivot. Where the pivot stands and the object's scale
// (the screen pixels one metre takes) are the map follower's.
MapPanel AddMapPanel(UiKit& kit, const std::string& worldName) {
    engine::Scene& scene = kit.GetScene();
    const base::Vector2 screen = kit.ReferenceScreen();
    // On a landscape screen the panel takes the left half over the joystick, which stays free to run with the map
    // open; on a portrait one the whole width between the run screen's top row and the start button.
    const Place panelPlace =
        kit.Landscape()
            ? At({0.0f, 1.0f}, {0.0f, 1.0f}, {screen.x * 0.5f, screen.y - stickTop - 40.0f}, {20.0f, -20.0f})
            : At({0.5f, 0.5f}, {0.5f, 0.5f}, {screen.x - 40.0f, screen.y - portraitTopRow - portraitBottomRow},
                 {0.0f, (portraitBottomRow - portraitTopRow) * 0.5f});
    GameObject& panel = Backing(kit, "MapPanel", panelPlace);
    // The map is bigger than the panel, to be dragged about in it: only the part inside the panel shows.
    panel.AddComponent<engine::UiClip>();

    content::MapFrame frame = content::FrameOfWorld(worldName);
    if (frame.width <= 0 || frame.height <= 0) {
        scene.GetEngine().GetLog().Write("Run scene \"" + worldName + "\": no map frame; the map is a 600 m square");
        frame.origin = {-300.0f, -300.0f};
        frame.width = static_cast<int>(600.0f * frame.pixelsPerMetre);
        frame.height = frame.width;
    }
    const float wide = frame.MetresWide();
    const float high = frame.MetresHigh();
    // Printed size: one picture pixel a screen pixel on the reference screen, never less than fills the panel.
    const float pixelsPerMetre =
        MapFollower::FitScale(panelPlace.size * kit.Scale(), {wide, high}, frame.pixelsPerMetre * kit.Scale());
    GameObject& map = scene.CreateObject("MAP", &panel);
    engine::UiRectDef mapRect;
    mapRect.size = {wide, high};
    mapRect.pivot = {-frame.origin.x / wide, -frame.origin.y / high};
    map.AddComponent<engine::UiRect>(mapRect);
    map.GetTransform().SetLocalScale({pixelsPerMetre, pixelsPerMetre, 1.0f});
    auto& mapImage = map.AddComponent<engine::Image>();

    // Both markers start on the world origin, the map's pivot; their sizes are screen pixels over the map's scale.
    const auto onOrigin = [&](const std::string& name, float side, std::string_view picture) -> GameObject& {
        GameObject& object = scene.CreateObject(name, &map);
        engine::UiRectDef rect;
        rect.anchorMin = mapRect.pivot;
        rect.anchorMax = mapRect.pivot;
        const float size = side * kit.Scale() / pixelsPerMetre;
        rect.size = {size, size};
        rect.raycastTarget = false;
        object.AddComponent<engine::UiRect>(rect);
        object.AddComponent<engine::Image>(kit.LoadPicture(picture));
        return object;
    };
    GameObject& hand = onOrigin("hand", handSide, paths::hand);
    GameObject& marker = onOrigin("Marker", markerSide, paths::position);
    // Off until its owner first puts it on the runner (it shows from then): at the world origin it would mark a place
    // nobody stands.
    marker.SetActive(false);
    return {&panel, &map, &mapImage, &hand, &marker, pixelsPerMetre};
}

// The map follows the runner, a finger drags and pinches it, and a tap on it is a tap on the screen.
void FollowAndHandle(const MapPanel& panel, UiKit& kit, GameObject& runner, CanvasClick& tapArea) {
    MapFollowerDef follow;
    follow.runner = &runner;
    follow.panel = panel.panel;
    follow.hand = panel.hand;
    follow.marker = panel.marker;
    follow.scale = panel.scale;
    follow.turns = MapTurns(kit.GetScene().GetEngine().Prefs());
    follow.edgeMargin = 60.0f * kit.Scale();
    auto& follower = panel.map->AddComponent<MapFollower>(follow);
    RotateControllerDef handle;
    handle.map = panel.map;
    handle.tapArea = &tapArea;
    handle.follower = &follower;
    handle.tapSlop = mapTapSlop * kit.Scale();
    panel.map->AddComponent<RotateController>(handle);
}

// The sky selector: a small button showing the sky in force, which opens a panel of ten thumbnails, one per sky.
void AddSkySelector(UiKit& kit) {
    constexpr float buttonWidth = 132.0f;
    constexpr float buttonHeight = 88.0f;
    // Beside the clock: under it on a portrait screen, to its left on a landscape one.
    const Place buttonPlace = kit.Landscape()
                                  ? At({1.0f, 1.0f}, {1.0f, 1.0f}, {buttonWidth, buttonHeight}, {-560.0f, -31.0f})
                                  : At({0.0f, 1.0f}, {0.0f, 1.0f}, {buttonWidth, buttonHeight}, {30.0f, -140.0f});
    GameObject& button = kit.Picture("SkyButton", buttonPlace, kit.LoadPicture(paths::SkyThumbnail(0)),
                                     base::Color::White(), nullptr, true);

    constexpr int columns = 5;
    constexpr float side = 160.0f;
    constexpr float gap = 16.0f;
    constexpr float tall = side * 2.0f / 3.0f;
    const int rows = (skyCount + columns - 1) / columns;
    const base::Vector2 size{columns * (side + gap) + gap, static_cast<float>(rows) * (tall + gap) + gap};
    GameObject& panel = Backing(kit, "SkyPanel", At({0.5f, 0.5f}, {0.5f, 0.5f}, size));
    // Nearly opaque, so that a dimmed thumbnail reads against the panel, not against the forest behind it.
    panel.GetComponent<engine::Image>()->SetColor(UiKit::PanelColor().WithAlpha(0.97f));
    GameObject& selector = kit.Element("SkySelector", At({0.0f, 0.0f}, {0.0f, 0.0f}, size), &panel);
    selector.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    ClickDef skies;
    SkyButtonDef choice{&panel, {}};
    for (int i = 0; i < skyCount; ++i) {
        skies.skies.push_back(SkyAt(i));
        choice.thumbnails.push_back(kit.LoadPicture(paths::SkyThumbnail(i)));
        const float x = gap + static_cast<float>(i % columns) * (side + gap);
        const float y = gap + static_cast<float>(rows - 1 - i / columns) * (tall + gap);
        // The scene opens under the first sky: its thumbnail lit, the others dimmed.
        const base::Color tint = i == 0 ? base::Color::White() : base::Color::White().WithAlpha(0.5f);
        GameObject& thumbnail =
            kit.Picture("Sky " + std::to_string(i + 1), At({0.0f, 0.0f}, {0.0f, 0.0f}, {side, tall}, {x, y}),
                        choice.thumbnails.back(), tint, &selector, true);
        thumbnail.AddComponent<SkyThumbnail>(i);
    }
    selector.AddComponent<Click>(std::move(skies));
    button.AddComponent<SkyButton>(std::move(choice));
    panel.SetActive(false);
}

// The course map the course setup will show: the stored course's, as the setup finds it.
std::string CourseMapPicture(engine::Engine& engine) {
    return std::string(StoredCourse(engine.Prefs(), engine.GetLog()).mapImage);
}

GameObject& IconButton(UiKit& kit, const std::string& name, const Place& place, std::string_view picture) {
    return kit.Picture(name, place, kit.LoadPicture(picture), base::Color::White(), nullptr, true);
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
    // The course setup paints the map picture in the scene's first frame if nobody has yet.
    LoadingScreen::MarkPainted(engine, needs.mapPicture);
    scene.SetSky(SkyAt(0));
    GameContent& gameContent = GameContent::Of(engine);
    const content::World* world = gameContent.GetWorld(mapName, engine.GetLog());
    AddWorld(scene, world, true);
    const Runner runner = AddRunner(scene);
    const SoundClips& sounds = gameContent.Sounds();

    UiKit kit(scene);
    const bool landscape = kit.Landscape();
    // The tap area under everything: taps on the left show or hide the map, on the right the run buttons.
    GameObject& tapArea = kit.Fill("TapArea");
    tapArea.GetComponent<engine::UiRect>()->SetRaycastTarget(true);
    tapArea.AddComponent<engine::Image>(nullptr, base::Color{0.0f, 0.0f, 0.0f, 0.0f});

    const MapPanel map = AddMapPanel(kit, mapName);

    GameObject& compass = kit.Picture("compass", CompassPlace(), kit.LoadPicture(paths::compass));
    GameObject& watchPanel = Backing(kit, "WatchPanel",
                                     landscape ? At({1.0f, 1.0f}, {1.0f, 1.0f}, {260.0f, 90.0f}, {-270.0f, -30.0f})
                                               : At({0.0f, 1.0f}, {0.0f, 1.0f}, {260.0f, 90.0f}, {30.0f, -30.0f}));
    engine::Text& watch = kit.Label("Watch", At({0.5f, 0.5f}, {0.5f, 0.5f}, {240.0f, 80.0f}), "00:00", 60.0f,
                                    &watchPanel, UiKit::Ink(), TextAlign::Center, true);
    // The next control: its number over its description symbol.
    GameObject& next = Backing(kit, "NextControl",
                               landscape ? At({1.0f, 1.0f}, {1.0f, 1.0f}, {210.0f, 270.0f}, {-30.0f, -260.0f})
                                         : At({1.0f, 1.0f}, {1.0f, 1.0f}, {190.0f, 250.0f}, {-260.0f, -30.0f}));
    kit.Label("KP", At({0.5f, 1.0f}, {0.5f, 1.0f}, {180.0f, 64.0f}, {0.0f, -6.0f}), "1", 52.0f, &next, UiKit::Ink(),
              TextAlign::Center, true);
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
    GameObject& menu = IconButton(kit, "menu", runButtonPlace(0), paths::leave);
    GameObject& pause = IconButton(kit, "pause", runButtonPlace(1), paths::pause);
    GameObject& reload = IconButton(kit, "reload", runButtonPlace(2), paths::reload);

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

    // The confirmation dialog, built hidden: showing it asks its question.
    GameObject& dialog = Backing(kit, "Dialog", At({0.5f, 0.5f}, {0.5f, 0.5f}, {760.0f, 380.0f}));
    dialog.GetComponent<engine::UiRect>()->SetRaycastTarget(true);
    dialog.GetComponent<engine::Image>()->SetColor({0.05f, 0.12f, 0.08f, 0.95f});
    engine::Text& question = kit.Label("Question", At({0.5f, 1.0f}, {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, -40.0f}), "",
                                       56.0f, &dialog, UiKit::Ink(), TextAlign::Center, true);
    kit.Button("Yes", At({0.5f, 0.0f}, {0.5f, 0.0f}, {260.0f, 110.0f}, {-170.0f, 50.0f}), "Yes", &dialog, 48.0f)
        .AddComponent<DialogYes>(DialogYesDef{&question, &stickObject});
    kit.Button("No", At({0.5f, 0.0f}, {0.5f, 0.0f}, {260.0f, 110.0f}, {170.0f, 50.0f}), "No", &dialog, 48.0f)
        .AddComponent<DialogNo>(DialogNoDef{&stickObject, &dialog});
    dialog.SetActive(false);

    menu.AddComponent<Menu>(MenuDef{&dialog});
    reload.AddComponent<Reload>(ReloadDef{&dialog});
    PauseDef pauseDef;
    pauseDef.joystick = &joystick;
    pauseDef.pause = kit.LoadPicture(paths::pause);
    pauseDef.play = kit.LoadPicture(paths::play);
    pauseDef.image = pause.GetComponent<engine::Image>();
    pause.AddComponent<Pause>(pauseDef);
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
    runner.object->AddComponent<PlaerAccal>(controller);
    // One script owns the position marker: the runner places and blinks it at the levels that show it whatever the
    // option says; at the elite level the indicator does, as the option says.
    if (!RunnerSettings::Read(engine.Prefs(), engine.GetLog()).RunnerMarksMap()) {
        runner.object->AddComponent<PlaerLocation>(PlaerLocationDef{map.marker});
    }
    runner.object->AddComponent<engine::AudioSource>();
    FootstepsDef steps;
    steps.clips = sounds.footsteps;
    if (world != nullptr) {
        steps.groundAt = [world](float x, float z) { return content::GroundSoundOf(world->ground.ClassAt(x, z)); };
    }
    runner.object->AddComponent<Footsteps>(std::move(steps));

    const CourseTemplates& templates = gameContent.Templates();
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

void BuildDemonstrateScene(engine::Scene& scene) {
    LoadingNeeds needs{"Demonstrate", ""};
    if (LoadingScreen::Needed(scene.GetEngine(), needs)) {
        LoadingScreen::Build(scene, "Symbol trainer", std::move(needs));
        return;
    }
    scene.SetSky(SkyAt(0));
    GameContent& gameContent = GameContent::Of(scene.GetEngine());
    const content::World* world = gameContent.GetWorld("Demonstrate", scene.GetEngine().GetLog());
    // The demonstration has no course, and the terrain does not slow the runner.
    AddWorld(scene, world, false);
    const Runner runner = AddRunner(scene);
    if (world != nullptr) {
        // Where the viewer stands until the chosen symbol's viewpoint is known: the middle of the world.
        const base::Vector2 middle = (world->heights.Origin() + world->heights.FarCorner()) * 0.5f;
        runner.object->GetTransform().SetPosition(
            {middle.x, world->heights.HeightAt(middle.x, middle.y) + 0.5f, middle.y});
    }

    UiKit kit(scene);
    GameObject& compass = kit.Picture("compass", CompassPlace(), kit.LoadPicture(game::picture_paths::compass));
    GameObject& stickObject = kit.Element("Joystick", StickPlace());
    auto& joystick = stickObject.AddComponent<engine::Joystick>();
    kit.Button("menu", At({0.0f, 1.0f}, {0.0f, 1.0f}, {220.0f, 96.0f}, {30.0f, -30.0f}), "Menu")
        .AddComponent<HelpMenu>();

    scene.CreateObject("Viewer").AddComponent<StartDemo>(StartDemoDef{runner.object});
    runner.object->AddComponent<PlaerAccalDemo>(PlaerAccalDemoDef{&compass, runner.body, runnerSpeed, &joystick});
    runner.object->AddComponent<engine::AudioSource>();
    FootstepsDef steps;
    steps.clips = gameContent.Sounds().footsteps;
    steps.onlyWhileRunning = false;
    if (world != nullptr) {
        steps.groundAt = [world](float x, float z) { return content::GroundSoundOf(world->ground.ClassAt(x, z)); };
    }
    runner.object->AddComponent<Footsteps>(std::move(steps));
}

}  // namespace kite::game

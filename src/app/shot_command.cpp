#include "app/shot_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "app/game_services.h"
#include "app/pictures/screen_taps.h"
#include "app/preferences.h"
#include "app/scene_catalog.h"
#include "base/output_file.h"
#include "content/art/raster.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/scene/scene.h"
#include "game/runscreen/run_feedback.h"
#include "game/scenes/scene_loading.h"
#include "game/state/catalogue.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/control_stand.h"
#include "game/world/game_content.h"
#include "game/world/world_view_scene.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/window_size.h"

namespace kite::app {

namespace {

// The scene a shot with --world draws.
constexpr std::string_view worldViewScene = "world-view";
constexpr std::string_view demonstrateScene = "Demonstrate";
// The course table's entries that are not controls: start, finish and runner with their rotations, and the closing
// repeat of the finish.
constexpr size_t nonControlEntries = 7;

void WriteLine(const std::string& line) {
    std::fprintf(stderr, "kite: %s\n", line.c_str());
}

std::string DistancesOf(std::string_view map) {
    std::string list;
    for (const game::CourseRow& row : game::Courses()) {
        if (row.map == map) {
            list += (list.empty() ? "\"" : ", \"") + std::string(row.distance) + "\"";
        }
    }
    return list;
}

// The scene to draw and the course it sets up, from the options; nullopt, with the reason in error, for options
// that do not fit together.
struct ShotPlan {
    std::string scene;
    const game::CourseRow* course = nullptr;
};

std::optional<ShotPlan> Plan(const ShotOptions& options, std::string& error) {
    ShotPlan plan{options.scene};
    if (options.map.has_value()) {
        if (game::FindMap(*options.map) == nullptr) {
            error = "no map named \"" + *options.map + "\"";
            return std::nullopt;
        }
        const std::string dist = options.dist.value_or(std::string(game::DefaultDistance(*options.map)));
        plan.course = game::FindCourse(*options.map, dist);
        if (plan.course == nullptr) {
            error =
                "\"" + *options.map + "\" has no distance \"" + dist + "\" (it has " + DistancesOf(*options.map) + ")";
            return std::nullopt;
        }
        if (plan.scene.empty()) {
            plan.scene = *options.map;
        }
    } else if (options.dist.has_value()) {
        error = "--dist needs --map";
        return std::nullopt;
    }
    if (plan.scene.empty()) {
        error = "name a scene with --scene, or a map with --map";
        return std::nullopt;
    }
    if (options.control >= 0) {
        if (options.noWait) {
            error = "--control stands the runner in the scene proper; it cannot go with --no-wait";
            return std::nullopt;
        }
        if (game::FindMap(plan.scene) == nullptr) {
            error = "--control needs a run scene (one of the maps), not \"" + plan.scene + "\"";
            return std::nullopt;
        }
        if (plan.course != nullptr) {
            const size_t controls = plan.course->table->size() - nonControlEntries;
            if (static_cast<size_t>(options.control) > controls) {
                error = "the course has " + std::to_string(controls) + " controls; --control " +
                        std::to_string(options.control) + " is not one of them";
                return std::nullopt;
            }
        }
    }
    if (options.mapOpen && game::FindMap(plan.scene) == nullptr) {
        error = "--map-open needs a run scene (one of the maps), not \"" + plan.scene + "\"";
        return std::nullopt;
    }
    if (options.symbol >= 0) {
        if (plan.scene != demonstrateScene) {
            error = "--symbol needs the scene \"Demonstrate\"";
            return std::nullopt;
        }
        if (options.symbol < 1 || static_cast<size_t>(options.symbol) > game::GloballObj::demo.size()) {
            error = "the exhibits show symbols 1 to " + std::to_string(game::GloballObj::demo.size());
            return std::nullopt;
        }
    }
    return plan;
}

// Runs frames until every tapping script of the scene is done; false if one is still tapping after a minute of
// frames.
bool RunUntilTapped(platform::HeadlessPlatform& headless) {
    constexpr int mostFrames = 3600;
    for (int frame = 0; frame < mostFrames; ++frame) {
        const engine::Scene* scene = headless.GetEngine().Scenes().ActiveScene();
        const engine::GameObject* taps = scene != nullptr ? scene->Find("ScreenTaps") : nullptr;
        const auto* script = taps != nullptr ? taps->GetComponent<ScreenTaps>() : nullptr;
        if (script == nullptr || script->Done()) {
            return true;
        }
        headless.RunFrame();
    }
    return false;
}

}  // namespace

void AddShotCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    auto options = std::make_shared<ShotOptions>();
    CLI::App* shot = app.add_subcommand("shot", "Draw a scene offscreen (no display needed) and write it as a PNG");
    shot->add_option("--scene", options->scene, "Scene to draw, after it has started; with --map, the map's own");
    shot->add_option("--size", options->size, "WIDTHxHEIGHT or a preset such as phone, phone-wide")
        ->capture_default_str();
    shot->add_option("--frames", options->frames, "Frames to run before the picture is taken")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    shot->add_option("-o,--output", options->output, "The PNG file to write")->required();
    shot->add_option("--world", options->world, "For the scene world-view: the world to look at");
    shot->add_option("--anchor", options->anchor, "For world-view: the catalogue position to look at, from 0")
        ->capture_default_str();
    shot->add_option("--feature", options->feature,
                     "For world-view: look at the world's feature of this index instead");
    shot->add_option("--sky", options->sky, "For world-view: the sky's name")->capture_default_str();
    shot->add_option("--view-distance", options->viewDistance,
                     "For world-view: metres from the position to the eye; 0 stands on it")
        ->capture_default_str();
    shot->add_option("--map", options->map, "Set up a course of this map, as the course selection does");
    shot->add_option("--dist", options->dist, "With --map: the course's distance, such as \"Distance 1\"");
    shot->add_option("--control", options->control,
                     "In a run scene: stand a few metres short of this control facing it (0 is the start)")
        ->check(CLI::Range(0, 10));
    shot->add_option("--symbol", options->symbol, "In Demonstrate: stand at the exhibit of this symbol")
        ->check(CLI::Range(1, 100));
    shot->add_flag("--map-open", options->mapOpen, "In a run scene: open the map as a tap on the left half does");
    shot->add_option("--tap", options->taps,
                     "Then tap these, in order: an element by name, or a point X,Y in shares of the screen");
    shot->add_flag("--joystick", options->joystick, "In a run scene: steer with the on-screen joystick");
    shot->add_flag("--no-wait", options->noWait,
                   "Do not wait for the loading screen to end: the picture may show it (not with --control)");
    shot->callback([options, &common, &action] {
        options->dataDir = common.dataDir;
        action = [options] { return RunShot(*options); };
    });
}

int RunShot(const ShotOptions& options) {
    std::string error;
    const std::optional<engine::Screen> size = platform::WindowSize::Parse(options.size, error);
    if (!size.has_value()) {
        WriteLine(error);
        return exitBadInput;
    }
    const std::optional<ShotPlan> plan = Plan(options, error);
    if (!plan.has_value()) {
        WriteLine(error);
        return exitBadInput;
    }
    const std::string& sceneName = plan->scene;
    const bool worldView = options.world.has_value() && sceneName == worldViewScene;
    if (!worldView && !SceneCatalog::Has(sceneName)) {
        WriteLine("no scene named \"" + sceneName + "\" (this version has: " + SceneCatalog::List() + ")");
        return exitBadInput;
    }
    // Before the platform, so that it outlives the platform's scenes, and before the checks, which keep the world
    // they generate for the scene.
    game::GameContent gameContent;
    game::WorldViewDef view;
    if (worldView) {
        view.world = *options.world;
        view.anchor = options.anchor;
        view.feature = options.feature;
        view.sky = options.sky;
        view.viewDistance = options.viewDistance;
        base::Log checkLog;
        checkLog.AddSink([](std::string_view line) { WriteLine(std::string(line)); });
        if (const std::optional<std::string> reason = game::CheckWorldView(view, gameContent, checkLog)) {
            WriteLine(*reason);
            return exitBadInput;
        }
    }
    // Before anything is stored or drawn: a picture that cannot be written is found out at once.
    if (const std::optional<std::string> reason = base::OutputFile::CheckWritable(options.output)) {
        WriteLine(*reason);
        return exitCannot;
    }
    platform::HeadlessDef def;
    def.frameTime = 1.0f / 60.0f;
    def.screen = *size;
    def.echoLog = true;
    base::Log prefsLog;
    prefsLog.AddSink([](std::string_view line) { WriteLine(std::string(line)); });
    // A posed screen's poses are not the player's choices: it keeps its preferences in memory.
    std::unique_ptr<engine::PrefStore> prefs = options.dataDir.has_value() && !SceneCatalog::IsPosed(sceneName)
                                                   ? OpenPreferences(options.dataDir, prefsLog)
                                                   : std::make_unique<engine::MemoryPrefStore>();
    platform::HeadlessPlatform headless(def, std::move(prefs));
    if (plan->course != nullptr) {
        headless.Prefs().SetAll(game::ChoiceOf(*plan->course));
    }
    if (options.joystick) {
        headless.Prefs().Set(game::keys::control, 1);
    }
    if (options.symbol >= 0) {
        // The trainer's card n shows symbol n + 1.
        headless.Prefs().Set(game::keys::symbol, options.symbol - 1);
    }
    // A picture shows the map whole, as the player sees it once painted.
    const GameServices services(headless.GetEngine(), headless.GetLog(), gameContent,
                                engine::PaintedResources::Background::AtOnce);
    SceneCatalog::RegisterAll(headless.GetEngine().Scenes());
    if (worldView) {
        headless.GetEngine().Scenes().Register(
            std::string(worldViewScene), [view](engine::Scene& scene) { game::BuildWorldViewScene(scene, view); });
    }

    const std::unique_ptr<platform::OffscreenRenderer> offscreen =
        platform::OffscreenRenderer::Attach(headless.GetEngine(), headless.GetLog(), error);
    if (offscreen == nullptr) {
        WriteLine(error);
        return exitCannot;
    }
    if (!headless.Start(sceneName)) {
        WriteLine("the scene \"" + sceneName + "\" cannot be built");
        return exitCannot;
    }
    // A scene whose world is not ready opens on its loading screen; the picture is of the scene proper.
    if (!options.noWait &&
        !game::SceneLoading::WaitUntilLoaded(headless.GetEngine(), [&headless] { headless.RunFrame(); })) {
        WriteLine("the scene \"" + sceneName + "\" is still loading");
        return exitCannot;
    }
    int frames = options.frames;
    if (options.control >= 0) {
        // The course is placed in the first frame; the runner runs the course up to the control, is moved after it
        // and drawn in the frames after.
        headless.RunFrame();
        frames = std::max(frames - 1, 1);
        const content::World* world = gameContent.GetWorld(sceneName, headless.GetLog());
        engine::Scene* scene = headless.GetEngine().Scenes().ActiveScene();
        if (world == nullptr || scene == nullptr || !game::ControlStand::PunchBefore(*scene, options.control, error) ||
            !game::ControlStand::StandRunner(*scene, *world, options.control, error)) {
            WriteLine(world == nullptr ? "the world of \"" + sceneName + "\" did not generate" : error);
            return exitCannot;
        }
        // The punches on the way were not run to: the picture shows the run screen at rest, without their flash.
        game::RunFeedback::SettleIn(*scene);
        // The phone held as a runner under way holds it: tilt steering is awake and the runner's marker on the map.
        headless.SetAccelerometer({0.0f, -0.5f, -0.85f});
    }
    ScreenTapsDef taps;
    if (options.mapOpen) {
        taps.taps.push_back(ScreenTap{"", {0.25f, 0.5f}, 1});
    }
    for (const std::string& tap : options.taps) {
        ScreenTap next;
        float x = 0.0f;
        float y = 0.0f;
        char comma = 0;
        std::istringstream point(tap);
        if (point >> x >> comma >> y && comma == ',' && point.peek() == std::char_traits<char>::eof()) {
            next.at = {x, y};
        } else {
            next.element = tap;
        }
        taps.taps.push_back(next);
    }
    if (!taps.taps.empty()) {
        engine::Scene* scene = headless.GetEngine().Scenes().ActiveScene();
        scene->CreateObject("ScreenTaps").AddComponent<ScreenTaps>(std::move(taps));
    }
    // A posed screen is pictured once its taps are done, then after the frames asked for.
    if (!RunUntilTapped(headless)) {
        WriteLine("the scene \"" + sceneName + "\" did not finish its taps");
        return exitCannot;
    }
    headless.RunFrames(frames);
    engine::Picture picture = offscreen->Read();
    const content::Raster raster{picture.width, picture.height, std::move(picture.rgba)};
    if (!content::WritePng(raster, options.output, error)) {
        WriteLine(error);
        return exitCannot;
    }
    std::printf("Wrote %s (%dx%d, scene \"%s\")\n", options.output.c_str(), raster.width, raster.height,
                sceneName.c_str());
    return 0;
}

}  // namespace kite::app

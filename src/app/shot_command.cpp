#include "app/shot_command.h"

#include <cstdio>
#include <memory>

#include "app/game_services.h"
#include "app/preferences.h"
#include "app/scene_catalog.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/render/gles3/png_file.h"
#include "game/scenes/world_view_scene.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/window_size.h"

namespace kite::app {

namespace {

// The scene a shot with --world draws.
constexpr std::string_view worldViewScene = "world-view";

void WriteLine(const std::string& line) {
    std::fprintf(stderr, "kite: %s\n", line.c_str());
}

}  // namespace

void AddShotCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    auto options = std::make_shared<ShotOptions>();
    CLI::App* shot = app.add_subcommand("shot", "Draw a scene offscreen (no display needed) and write it as a PNG");
    shot->add_option("--scene", options->scene, "Scene to draw, after it has started")->required();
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
    const bool worldView = options.world.has_value() && options.scene == worldViewScene;
    if (!worldView && !SceneCatalog::Has(options.scene)) {
        WriteLine("no scene named \"" + options.scene + "\" (this version has: " + SceneCatalog::List() + ")");
        return exitBadInput;
    }
    platform::HeadlessDef def;
    def.frameTime = 1.0f / 60.0f;
    def.screen = *size;
    def.echoLog = true;
    base::Log prefsLog;
    prefsLog.AddSink([](std::string_view line) { WriteLine(std::string(line)); });
    std::unique_ptr<engine::PrefStore> prefs = options.dataDir.has_value()
                                                   ? OpenPreferences(options.dataDir, prefsLog)
                                                   : std::make_unique<engine::MemoryPrefStore>();
    platform::HeadlessPlatform headless(def, std::move(prefs));
    const GameServices services(headless.GetEngine(), headless.GetLog());
    SceneCatalog::RegisterAll(headless.GetEngine().Scenes());
    if (worldView) {
        game::WorldViewDef view;
        view.world = *options.world;
        view.anchor = options.anchor;
        view.feature = options.feature;
        view.sky = options.sky;
        view.viewDistance = options.viewDistance;
        headless.GetEngine().Scenes().Register(
            std::string(worldViewScene), [view](engine::Scene& scene) { game::BuildWorldViewScene(scene, view); });
    }

    const std::unique_ptr<platform::OffscreenRenderer> offscreen =
        platform::OffscreenRenderer::Attach(headless.GetEngine(), headless.GetLog(), error);
    if (offscreen == nullptr) {
        WriteLine(error);
        return exitCannot;
    }
    if (!headless.Start(options.scene)) {
        WriteLine("the scene \"" + options.scene + "\" cannot be built");
        return exitCannot;
    }
    headless.RunFrames(options.frames);
    const engine::Picture picture = offscreen->Read();
    if (!engine::gles3::PngFile::Write(picture, options.output, error)) {
        WriteLine(error);
        return exitCannot;
    }
    std::printf("Wrote %s (%dx%d, scene \"%s\")\n", options.output.c_str(), picture.width, picture.height,
                options.scene.c_str());
    return 0;
}

}  // namespace kite::app

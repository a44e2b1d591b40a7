/*
 * Registers the play options on the root command and runs the game in a window. Parsing fills a
 * shared PlayOptions, which the action hands to RunPlay. That checks the size and scene before it
 * opens anything, then sets up the log, preferences and history, creates the platform and runs the
 * scene. The order of its locals matters, since they are destroyed in reverse and later ones hold
 * on to earlier ones.
 */
#include "app/play_command.h"

#include <cstdio>
#include <limits>
#include <memory>

#include "app/game_services.h"
#include "app/preferences.h"
#include "app/scene_catalog.h"
#include "base/log.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/world/game_content.h"
#include "platform/sdl/desktop_platform.h"
#include "platform/sdl/log_file.h"
#include "platform/sdl/window_size.h"

namespace kite::app {

namespace {

void WriteLine(const std::string& line) {
    std::fprintf(stderr, "kite: %s\n", line.c_str());
}

}  // namespace

void AddPlayCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    auto options = std::make_shared<PlayOptions>();
    app.add_option("--size", options->size,
                   "A fixed screen for the game, WIDTHxHEIGHT or a preset (phone, phone-landscape, phone-tall, "
                   "phone-wide, tablet, tablet-landscape), scaled to fit the desktop; without it the screen follows "
                   "the window");
    app.add_flag("--fullscreen", options->fullscreen, "Play full screen");
    app.add_option("--scene", options->scene, "Start in this scene instead of the game's first");
    app.add_option("--frames", options->frames, "Stop after this many frames (for trying the window out)")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    // Holding the shared_ptr by value keeps the options alive after this function returns; common
    // is held by reference and must outlive the action. The data directory is copied when the
    // action runs, once parsing has filled it.
    action = [options, &common] {
        options->dataDir = common.dataDir;
        return RunPlay(*options);
    };
}

int RunPlay(const PlayOptions& options) {
    platform::DesktopDef def;
    def.fullscreen = options.fullscreen;
    def.maxFrames = options.frames;
    std::string error;
    if (options.size.has_value()) {
        def.screen = platform::WindowSize::Parse(*options.size, error);
        if (!def.screen.has_value()) {
            WriteLine(error);
            return exitBadInput;
        }
    }
    const std::string scene = options.scene.value_or(SceneCatalog::StartScene());
    if (!SceneCatalog::Has(scene)) {
        WriteLine("no scene named \"" + scene + "\" (this version has: " + SceneCatalog::List() + ")");
        return exitBadInput;
    }
    if (!options.scene.has_value() && scene != SceneCatalog::gameStartScene) {
        WriteLine("the game's scenes are not built into this version yet; showing the UI test scene");
    }

    base::Log log;
    // The length goes with the pointer because a string_view need not end in a null character.
    log.AddSink(
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    std::unique_ptr<platform::LogFile> logFile;
    if (const std::optional<std::filesystem::path> dir = DataDirectory(options.dataDir)) {
        logFile = platform::LogFile::Open(log, *dir, error);
        if (logFile == nullptr) {
            WriteLine("the developer log goes to stderr only: " + error);
        }
    }
    // A posed scene writes preferences of its own, such as the joystick steering, so it gets a
    // store in memory: the player's settings stay as they were and do not alter the picture.
    const std::unique_ptr<engine::PrefStore> prefs = SceneCatalog::IsPosed(scene)
                                                         ? std::make_unique<engine::MemoryPrefStore>()
                                                         : OpenPreferences(options.dataDir, log);
    // Before the platform, so that they outlive the platform's scenes.
    const std::unique_ptr<engine::RunHistory> history =
        SceneCatalog::IsPosed(scene) ? nullptr : OpenRunHistory(options.dataDir, log);
    game::GameContent gameContent;
    const std::unique_ptr<platform::DesktopPlatform> desktop =
        platform::DesktopPlatform::Create(def, log, *prefs, error);
    if (desktop == nullptr) {
        WriteLine(error);
        return exitCannot;
    }
    // Declared last, so it is destroyed before the engine and the content it was given.
    const GameServices services(desktop->GetEngine(), log, gameContent, engine::PaintedResources::Background::Worker);
    // The pointer is null for a posed scene or when no history could be opened; the game then
    // keeps no runs.
    desktop->GetEngine().SetHistory(history.get());
    SceneCatalog::RegisterAll(desktop->GetEngine().Scenes());
    if (!desktop->Run(scene)) {
        WriteLine("the scene \"" + scene + "\" cannot be built");
        return exitCannot;
    }
    return 0;
}

}  // namespace kite::app

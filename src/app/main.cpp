// The kite command.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "base/log.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "engine/scene/scene_manager.h"
#include "platform/common/data_directory.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace kite;

// The player's preferences in the data directory; in memory (with a warning) when there is no usable directory.
std::unique_ptr<engine::PrefStore> OpenPrefs(const std::optional<std::string>& dataDir, base::Log& log) {
    const std::optional<std::filesystem::path> dir =
        platform::DataDirectoryFromEnvironment(dataDir ? std::optional<std::string_view>(*dataDir) : std::nullopt);
    if (dir.has_value()) {
        if (auto store = engine::SqlitePrefStore::Open(*dir / "prefs.sqlite3", log)) {
            return store;
        }
    }
    std::fprintf(stderr, "kite: no usable data directory; settings will not be kept\n");
    return std::make_unique<engine::MemoryPrefStore>();
}

int RunHeadless(const std::string& sceneName, int frames, const std::optional<std::string>& dataDir) {
    base::Log startupLog;
    startupLog.AddSink(
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    platform::HeadlessDef def;
    def.echoLog = true;
    platform::HeadlessPlatform platform(def, OpenPrefs(dataDir, startupLog));
    if (!platform.GetEngine().Scenes().HasAnyScene()) {
        std::printf("No scenes are built into this version yet; nothing to run.\n");
        return 0;
    }
    if (!platform.Start(sceneName)) {
        std::fprintf(stderr, "kite: no scene named \"%s\"\n", sceneName.c_str());
        return 2;
    }
    platform.RunFrames(frames);
    std::printf("Ran %d headless frames of \"%s\".\n", frames, sceneName.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kite: orienteering training in a 3D forest"};
    app.set_version_flag("--version", "kite 0.1.0");
    std::string sceneName = "menu";
    int frames = 50;
    std::optional<std::string> dataDir;
    app.add_option("--scene", sceneName, "Scene to start in");
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::Range(0, 1000000));
    app.add_option("--data-dir", dataDir, "Where preferences are kept (default $XDG_DATA_HOME/kite)");
    CLI11_PARSE(app, argc, argv);

    std::printf(
        "Kite is still being built: the game window arrives with the desktop platform.\n"
        "For now this runs the engine headless.\n");
    return RunHeadless(sceneName, frames, dataDir);
}

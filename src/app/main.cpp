// The kite command.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/scene/scene_manager.h"
#include "platform/headless/headless_platform.h"

namespace {

int RunHeadless(const std::string& sceneName, int frames) {
    kite::platform::HeadlessDef def;
    def.echoLog = true;
    kite::platform::HeadlessPlatform platform(def);
    if (!platform.GetEngine().Scenes().HasAnyScene()) {
        std::printf("No scenes are built into this version yet; nothing to run.\n");
        return 0;
    }
    if (!platform.Start(sceneName)) {
        std::fprintf(stderr, "kite: no scene named \"%s\" in this build\n", sceneName.c_str());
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
    app.add_option("--scene", sceneName, "Scene to start in");
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::Range(0, 1000000));
    CLI11_PARSE(app, argc, argv);

    std::printf(
        "Kite is still being built: the game window arrives with the desktop platform.\n"
        "For now this runs the engine headless.\n");
    return RunHeadless(sceneName, frames);
}

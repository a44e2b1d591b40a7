// kite shot: a picture of a scene after it has started, drawn offscreen, with no display needed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace kite::app {

struct ShotOptions {
    std::string scene;
    // WIDTHxHEIGHT or a size preset's name.
    std::string size = "1920x1080";
    // Frames run before the picture is taken; the scene's creation runs in the first.
    int frames = 3;
    std::string output;
    // Preferences from this data directory; none keeps them in memory, so a picture never changes the player's
    // settings and always shows the same thing.
    std::optional<std::string> dataDir;
    // With a world: the scene "world-view" shows that world at one of its catalogue positions.
    std::optional<std::string> world;
    int anchor = 0;
    int feature = -1;
    std::string sky = "Clear day";
    float viewDistance = 10.0f;
    // With a map: the course of that map and distance is the chosen one, as the course selection stores it, and
    // the scene is the map's run scene unless one is named. With a data directory the choice stays stored.
    std::optional<std::string> map;
    std::optional<std::string> dist;
    // In a run scene, once it has started: the runner stands a few metres short of course object n (0 the start,
    // 1 to 10 the controls), facing it; -1 leaves the runner where the course put it.
    int control = -1;
    // In "Demonstrate": the symbol (1 to 20) whose exhibit the viewer stands at; -1 keeps the stored choice.
    int symbol = -1;
    // Takes the picture after the given frames even while the scene is still on its loading screen.
    bool noWait = false;
    // Taps after the map's, in order, each ten frames after the one before: an element's name, or a point of the
    // screen as "X,Y" in shares of its width and height from the bottom left ("0.75,0.5" shows the run buttons).
    std::vector<std::string> taps;
    // In a run scene: steer with the on-screen joystick instead of by tilting.
    bool joystick = false;
    // In a run scene: tap the map open before the picture is taken.
    bool mapOpen = false;
};

void AddShotCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);
// Returns the exit status, with a one-line reason on stderr when it is not 0.
int RunShot(const ShotOptions& options);

}  // namespace kite::app

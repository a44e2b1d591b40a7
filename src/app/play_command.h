// kite (no subcommand): play in a window.
#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace kite::app {

struct PlayOptions {
    // A fixed screen for the game (WIDTHxHEIGHT or a preset); none lets it follow the window.
    std::optional<std::string> size;
    bool fullscreen = false;
    // The scene to start in; none plays from the game's first scene.
    std::optional<std::string> scene;
    // Stop after this many frames; 0 plays until the window is closed.
    int frames = 0;
    std::optional<std::string> dataDir;
};

// Adds the play options to the command itself and makes playing what it does unless a subcommand is chosen.
void AddPlayCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);
int RunPlay(const PlayOptions& options);

}  // namespace kite::app

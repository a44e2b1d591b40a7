// What the kite command's subcommands share: the options every one of them takes, and how the one the player
// chose is handed back to main().
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kite::app {

struct CommonOptions {
    // --data-dir: where preferences and the developer log are kept.
    std::optional<std::string> dataDir;
};

// Runs the chosen command after the command line is parsed; returns the exit status.
using CommandAction = std::function<int()>;

// Exit statuses: a bad command line or unknown name, and a system that cannot do what was asked.
inline constexpr int exitBadInput = 2;
inline constexpr int exitCannot = 1;

}  // namespace kite::app

// kite sim --map M --dist D [--level N] [--control tilt|joystick] [--json] [--data-dir DIR [--store]]: the course bot
// plays a course headless and the result is printed; with --store its finished run is kept in the run history.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command.h"
#include "base/log.h"
#include "engine/prefs/pref_store.h"

namespace kite::app {

// The run was played but the finish did not count (time limit passed, a control missed).
inline constexpr int exitUnfinished = 3;

struct SimCommandOptions {
    std::string map;
    std::string distance;
    // Taken as text, so that a bad value gets the same one-line answer as any other.
    std::string level = "0";
    std::string control = "tilt";
    std::string frameTime = "0.05";
    bool json = false;
    bool echoLog = false;
    // Store the finished run in the run history of the data directory, as the game stores a player's.
    bool store = false;
    // Where the preferences are kept from one run to the next; in memory for this run alone without it.
    std::optional<std::string> dataDir;
};

// The preferences kept in the data directory's "prefs.sqlite3", made with the folder when missing; nullptr, with the
// reason in log, when that file cannot be opened or made. The log must outlive the store.
std::unique_ptr<engine::PrefStore> OpenSimPreferences(const std::filesystem::path& dataDir, base::Log& log);

void AddSimCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// Plays the course and prints the result on out: 0 when the finish counted, exitUnfinished when it did not,
// exitBadInput with one line on errors for a course, level, steering or frame time that cannot be played, and
// exitCannot with one line on errors when the data directory's preferences cannot be opened.
int RunSim(const SimCommandOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app

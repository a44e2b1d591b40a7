// kite runs [--json] [--data-dir DIR]: the run history, one line (or one JSON object) per stored run with its id,
// date, course, level, steering and time; and the opening of the history that kite export-run shares.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/command.h"
#include "base/log.h"
#include "engine/prefs/run_history.h"

namespace kite::app {

struct RunsOptions {
    bool json = false;
    std::optional<std::string> dataDir;
};

void AddRunsCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// The history of the data directory (--data-dir, else the player's own) as a command reads it, its lines (a damaged
// file moved aside) on errors from the log, which must outlive it. With no data directory, a history file that is not
// there or one that cannot be opened, nullptr and one line on errors naming the command; a file that is not there
// sets missing and is not made.
std::unique_ptr<engine::RunHistory> OpenHistoryToRead(const std::optional<std::string>& dataDir, base::Log& log,
                                                      const char* command, std::FILE* errors, bool& missing);

// "Beginner", "Amateur", "Elite" for a stored level; the number for any other.
std::string LevelName(int32_t level);
// "tilt" or "joystick" for a stored steering mode; the number for any other.
std::string SteeringName(int32_t steering);
// A run's seconds as the run clock shows them, with tenths: "04:29.9".
std::string RunTimeText(float seconds);

// The runs as printed: a line each (or "No runs stored yet."), or a JSON array of one object per run.
std::string RunsText(const std::vector<engine::RunRecord>& runs, bool json);

// Prints the history on out: 0, also for an empty or missing history; exitCannot with one line on errors when there
// is no data directory or its history cannot be opened.
int RunRuns(const RunsOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app

// kite export-run --run ID (-o FILE.png | --gpx FILE.gpx) [--data-dir DIR]: a stored run as its replay picture (the
// course map with the runner's route coloured by speed, the planner's best routes and the splits) or its track as
// GPX 1.1 on the map's fictitious georeference (see app/run_gpx.h); both when both are given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/command.h"
#include "content/map/replay_painter.h"
#include "engine/prefs/run_record.h"
#include "game/history/splits.h"

namespace kite::app {

struct ExportRunOptions {
    int64_t run = 0;
    std::string picture;
    std::string gpx;
    std::optional<std::string> dataDir;
};

void AddExportRunCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// What the replay picture shows of a run with its splits and the best routes of its legs: the title, the route
// with its speeds, the best routes and the split table.
content::ReplayPicture ReplayOf(const engine::RunRecord& run, const std::vector<game::Split>& splits,
                                const game::LegRoutes& best);

// Writes what was asked and says so on out: 0; exitBadInput with one line on errors for no output asked or a run the
// history has not; exitCannot when the history, the map or a file cannot be made.
int RunExportRun(const ExportRunOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app

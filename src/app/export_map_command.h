// kite export-map --map M --dist D -o FILE.png: a course's map picture, overprint included, as a PNG.
#pragma once

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace kite::app {

struct ExportMapOptions {
    // A map and a distance of the course catalogue, spelled as the game stores them ("Study map", "For beginer").
    std::string map;
    std::string distance;
    std::string output;
};

void AddExportMapCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// Paints the course's map into the file: the very picture the run screen shows. Returns 0 and says on `out` what
// was written (size, where the picture lies in the world, the contour interval); otherwise writes one line saying
// why on `errors` and returns exitBadInput for a course that is not in the catalogue or no file name, exitCannot for
// a map that cannot be made or a file it cannot write.
int RunExportMap(const ExportMapOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app

// kite export-symbol N -o FILE.png: one control-description symbol as a PNG picture.
#pragma once

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command.h"

namespace kite::app {

struct ExportSymbolOptions {
    // 0 (the finish) to 21.
    int number = 0;
    std::string output;
    // Width and height in pixels.
    int size = 512;
};

inline constexpr int exportSymbolMinSize = 16;
inline constexpr int exportSymbolMaxSize = 4096;

void AddExportSymbolCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// Paints the symbol into the file. Returns 0 and names the file on `out`; otherwise writes one line saying why on
// `errors` and returns exitBadInput for a bad number, size or file name, exitCannot for a file it cannot write.
int RunExportSymbol(const ExportSymbolOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app

// kite sim --map M --dist D [--level N] [--control tilt|joystick] [--json]: the course bot plays a course headless
// and the result is printed.
#pragma once

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/command.h"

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
};

void AddSimCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// Plays the course and prints the result on out: 0 when the finish counted, exitUnfinished when it did not, and
// exitBadInput with one line on errors for a course, level, steering or frame time that cannot be played.
int RunSim(const SimCommandOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app

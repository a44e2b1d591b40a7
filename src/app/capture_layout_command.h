// kite capture-layout FILE: the course table that a course layout gives on the generated ground of its map, printed
// as the layout capture tool's one line, ready to paste into the catalogue's source.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/capture_layout_file.h"
#include "app/command.h"
#include "content/courses/course_rules.h"
#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::app {

struct CaptureLayoutOptions {
    // The layout file; it is only read.
    std::string layout;
};

// Layouts are a few dozen lines; a file much larger is not one.
inline constexpr size_t captureLayoutMaxBytes = 1 << 20;

struct CaptureResult {
    // The capture script's line, with no line break.
    std::optional<std::string> line;
    std::optional<LayoutError> error;
    // The layout was placed but the authoring scene gave no line: a fault of the tool, not of the layout.
    bool sceneFailed = false;
    // The course-setting rules the placed course breaks, worst first; the line is still given.
    std::vector<content::RuleFinding> brokenRules;
};

// Places the layout on the map's world, builds its authoring scene headless and runs the capture script in it; symbols
// are the course's list. The placed course is held against the course-setting rules on the world's map.
CaptureResult CaptureLayout(const CourseLayout& layout, const content::World& world,
                            const content::CatalogueBounds& bounds, const std::vector<int32_t>& symbols);

void AddCaptureLayoutCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// Builds the layout's authoring scene headless, runs the capture script in it and prints its line on `out`, and on
// `errors` one line for each course-setting rule the course breaks (the status stays 0: the line is still right). A
// layout
// that cannot be read or placed prints no line: one line on `errors` says which entry is wrong and why, and the
// status is exitBadInput; exitCannot when the map's world cannot be generated.
int RunCaptureLayout(const CaptureLayoutOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app

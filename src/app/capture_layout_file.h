// A course layout: the authoring text that says where each object of one course stands, by the feature of the map it
// stands on or by its position. The capture-layout command turns it into the course's table; the game never reads it.
//
// One entry a line; '#' starts a comment to the end of the line, blank lines are skipped and names stand in double
// quotes. Angles are headings in degrees (0 north, 90 east), distances and positions in metres.
//
//   course "MAP" "DISTANCE"              first: the course of the catalogue the layout is for
//   start PLACE [heading H]              faces control 1 unless a heading is given
//   runner behind D [heading H]          D metres behind the start, against the first leg (the default is 5)
//   runner offset DX DZ [heading H]      or DX metres east and DZ north of the start; faces control 1 by default
//   control N PLACE [side H]             controls 1, 2, ... in course order
//   finish PLACE [heading H]             faces along the last leg unless a heading is given
//
// PLACE is `feature "NAME"` (on the named feature of the map, as the world registers it: "knoll 3"), `at X Z` (on
// the ground there) or `at X Y Z` (exactly there, Y being the height). A control on a boulder or a distinctive tree
// stands at its foot on the side it is approached from, or on the side `side H` points to; one on a cliff stands at
// the foot of the rock face.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"

namespace kite::app {

enum class PlaceKind { Feature, Ground, Exact };

struct LayoutPlace {
    PlaceKind kind = PlaceKind::Ground;
    std::string feature;
    // x and z for Ground, all three for Exact.
    base::Vector3 position;
};

struct LayoutEntry {
    // Its line in the file, for messages.
    int line = 0;
    LayoutPlace place;
    std::optional<float> heading;
    // For a control at a boulder or a tree: the side of it the control stands on.
    std::optional<float> side;
};

struct RunnerEntry {
    int line = 0;
    // Behind the start by `behind` metres, or at the start plus offset (east, north).
    bool useOffset = false;
    float behind = 5.0f;
    base::Vector2 offset;
    std::optional<float> heading;
};

struct CourseLayout {
    std::string map;
    std::string distance;
    std::optional<LayoutEntry> start;
    RunnerEntry runner;
    std::vector<LayoutEntry> controls;
    std::optional<LayoutEntry> finish;
};

// What is wrong with a layout, and where: the entry ("control 3", "finish", ...) and its line when known.
struct LayoutError {
    int line = 0;
    std::string entry;
    std::string reason;

    // "line 7, control 3: no feature "knoll 40" on "Study map"", "line 2: ...", "finish: missing".
    std::string Text() const;
};

struct LayoutParse {
    std::optional<CourseLayout> layout;
    std::optional<LayoutError> error;
};

// Reads a layout from its text; the first fault ends the reading.
LayoutParse ParseCourseLayout(std::string_view text);

// The entry's name in messages: "start", "control 3", ...
std::string EntryName(std::string_view kind, int number = 0);

}  // namespace kite::app

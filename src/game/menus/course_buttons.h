// The course selection's button table: one button per course of the catalogue, named as the scene names it. The
// unlock rule: a map's beginner course and its Distance 1 are always open; its distance of rank k (k >= 2) opens
// once that map's unlock value ("LevelDo1".."LevelDo4") holds at least k - 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/catalogue.h"

namespace kite::game {

struct CourseButtonRow {
    std::string_view name = {};
    // The course number in the catalogue; the course's map, distance and rank come from there.
    int32_t courseNumber = 0;
};

const std::array<CourseButtonRow, 21>& CourseButtons();

// Exact, case-sensitive match; nullptr when no button has the name.
const CourseButtonRow* FindCourseButton(std::string_view name);
// The catalogue row of a button.
const CourseRow& CourseOf(const CourseButtonRow& button);
// Whether the button's course is locked, given the unlock values of maps 1 to 4 in order.
bool IsLocked(const CourseButtonRow& button, const std::array<int32_t, 4>& levelDo);
// What opens the button's course, for a player who taps it while locked: "Finish Distance 1 to open Distance 2".
// Empty for a course that is always open.
std::string WhatUnlocks(const CourseButtonRow& button);

}  // namespace kite::game

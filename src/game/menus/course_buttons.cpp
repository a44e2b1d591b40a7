/*
 * Links the selection screen's button names to catalogue rows and works out from them what is
 * locked. The table holds only a name and a course number; map, rank and distance are looked up
 * through CourseOf, so both lock functions follow the catalogue.
 */
#include "game/menus/course_buttons.h"

#include "base/assert.h"

namespace kite::game {

namespace {

// Each number is an index into Courses(), so reordering the catalogue means renumbering here.
constexpr std::array<CourseButtonRow, 21> courseButtons = {{
    {"Dist", 0},     {"Dist1_1", 1},  {"Dist1_2", 2},  {"Dist1_3", 3},  {"Dist2_b", 4},  {"Dist2_1", 5},
    {"Dist2_2", 6},  {"Dist2_3", 7},  {"Dist2_4", 8},  {"Dist3_b", 9},  {"Dist3_1", 10}, {"Dist3_2", 11},
    {"Dist3_3", 12}, {"Dist3_4", 13}, {"Dist3_5", 14}, {"Dist4_0", 15}, {"Dist4_1", 16}, {"Dist4_2", 17},
    {"Dist4_3", 18}, {"Dist4_4", 19}, {"Dist4_5", 20},
}};

// The lowest rank that has to be unlocked.
constexpr int32_t firstLockedRank = 2;

}  // namespace

const std::array<CourseButtonRow, 21>& CourseButtons() {
    return courseButtons;
}

// The returned row lives in the static table, so the pointer stays valid.
const CourseButtonRow* FindCourseButton(std::string_view name) {
    for (const CourseButtonRow& row : courseButtons) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

const CourseRow& CourseOf(const CourseButtonRow& button) {
    KITE_ASSERT(button.courseNumber >= 0 && button.courseNumber < static_cast<int32_t>(Courses().size()));
    return Courses()[static_cast<size_t>(button.courseNumber)];
}

bool IsLocked(const CourseButtonRow& button, const std::array<int32_t, 4>& levelDo) {
    const CourseRow& course = CourseOf(button);
    if (course.rank < firstLockedRank) {
        return false;
    }
    const MapRow* map = FindMap(course.map);
    KITE_ASSERT(map != nullptr);
    if (map == nullptr) {
        return false;
    }
    // Map numbers start at 1, array slots at 0. A rank 2 course is locked at value 0 (0 <= 0) and
    // open at 1; rank 3 needs 2.
    return levelDo[static_cast<size_t>(map->number - 1)] <= course.rank - firstLockedRank;
}

std::string WhatUnlocks(const CourseButtonRow& button) {
    const CourseRow& course = CourseOf(button);
    if (course.rank < firstLockedRank) {
        return "";
    }
    for (const CourseRow& before : Courses()) {
        // The course to finish is the one a rank lower on the same map.
        if (before.map == course.map && before.rank == course.rank - 1) {
            return "Finish " + std::string(before.distance) + " to open " + std::string(course.distance);
        }
    }
    return "";
}

}  // namespace kite::game

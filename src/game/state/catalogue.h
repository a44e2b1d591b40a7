// The built-in course catalogue as one table: every lookup by map and distance loops over these rows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/log.h"
#include "engine/prefs/pref_store.h"
#include "game/state/globall_obj.h"

namespace kite::game {

struct CourseRow {
    // The course number, stored as "DistNum"; also the number of its best-time key.
    int32_t number = 0;
    std::string_view map = {};
    std::string_view distance = {};
    // The distance's rank within its map, stored as "Rang"; 0 is the beginner course.
    int32_t rank = 0;
    const CourseTable* table = nullptr;
    const SymbolList* symbols = nullptr;
    const int32_t* timeLimit = nullptr;
    // Resource path of the course's map picture.
    std::string_view mapImage = {};
};

struct MapRow {
    // 1 to 4: the number of the map's unlock key.
    int32_t number = 0;
    // Also the name of the map's run scene.
    std::string_view name = {};
    // The distance run when none has been chosen for this map.
    std::string_view defaultDistance = {};
};

const std::array<CourseRow, 21>& Courses();
const std::array<MapRow, 4>& Maps();

// Exact, case-sensitive match of both names; nullptr when no row matches.
const CourseRow* FindCourse(std::string_view map, std::string_view distance);
const MapRow* FindMap(std::string_view map);
// The distance a run scene sets up when "Dist" holds nothing: the beginner course of "Study map", else "Distance 1",
// also for a map that is not in the catalogue.
std::string_view DefaultDistance(std::string_view map);

// The map the stored "Map" names, as "Play" runs it: one that is no map of the game runs "Study map".
const MapRow& StoredMap(const engine::PrefStore& prefs);
// The course a run scene sets up from the stored "Map" and "Dist": the map as StoredMap finds it, and a "Dist" that
// is none of that map's distances takes the map's default distance. One log line for each stored name not taken.
const CourseRow& StoredCourse(const engine::PrefStore& prefs, base::Log& log);
// The course a run scene's setup runs: the one "Map" and "Dist" name exactly (a missing "Dist" takes the map's
// default); where they name none, a scene with a table of its own keeps it (nullptr) and one without runs
// StoredCourse, so that no run opens on an empty terrain.
const CourseRow* CourseToSetUp(const engine::PrefStore& prefs, base::Log& log, bool sceneHasTable);

// What choosing the course stores: "Map", "Dist", "Rang" and "DistNum", as one batch.
engine::PrefBatch ChoiceOf(const CourseRow& course);
// The stored course choice, made whole when the game opens its preferences. Its keys name one course together, or are
// all absent; a mix of two choices (a game stopped while an older version stored them one by one) or some keys
// without the others is replaced by the course the run scene would set up from them (see StoredCourse), with one log
// line. True when the choice was replaced.
bool RepairCourseChoice(engine::PrefStore& prefs, base::Log& log);

}  // namespace kite::game

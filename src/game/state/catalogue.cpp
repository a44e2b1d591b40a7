/*
 * Holds the built-in courses and maps as two constant tables and turns the stored choice into a
 * table row. StoredMap settles the map first, then StoredCourse settles the distance within it,
 * falling back to that map's default. CourseToSetUp tries the exact names before that fallback,
 * and RepairCourseChoice runs the same fallback when the preferences open and writes the resulting
 * row back through ChoiceOf. The lookups return pointers or references into the tables, so the
 * results stay valid for the whole run and need no freeing.
 */
#include "game/state/catalogue.h"

#include <string>

#include "base/assert.h"
#include "base/printable.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

using G = GloballObj;

// Each row's number equals its index, and each pair of map and distance occurs once, which
// FindCourse relies on because it returns the first match. The spellings, "For beginer" included,
// are compared with stored preferences, so a changed spelling no longer matches choices already
// saved. For numbered distances the time limit's name puts the distance first and the map second,
// the reverse of the other two: row 5 pairs dist2_1 and znaks2_1 with timeD1_2. Only addresses are
// kept here, so the table does not depend on when the vectors are constructed.
constexpr std::array<CourseRow, 21> courses = {{
    {0, "Study map", "For beginer", 0, &G::dist0, &G::znaks1_0, &G::timeD1_0, "map"},
    {1, "Study map", "Distance 1", 1, &G::dist1, &G::znaks1_1, &G::timeD1_1, "map1"},
    {2, "Study map", "Distance 2", 2, &G::dist2, &G::znaks1_2, &G::timeD2_1, "map1_2"},
    {3, "Study map", "Distance 3", 3, &G::dist3, &G::znaks1_3, &G::timeD3_1, "map1_3"},
    {4, "Three swamps", "For beginer", 0, &G::dist2_0, &G::znaks2_0, &G::timeD2_0, "map2_b"},
    {5, "Three swamps", "Distance 1", 1, &G::dist2_1, &G::znaks2_1, &G::timeD1_2, "map2_1"},
    {6, "Three swamps", "Distance 2", 2, &G::dist2_2, &G::znaks2_2, &G::timeD2_2, "map2_2"},
    {7, "Three swamps", "Distance 3", 3, &G::dist2_3, &G::znaks2_3, &G::timeD3_2, "map2_3"},
    {8, "Three swamps", "Distance 4", 4, &G::dist2_4, &G::znaks2_4, &G::timeD4_2, "map2_4"},
    {9, "Three hills", "For beginer", 0, &G::dist3_0, &G::znaks3_0, &G::timeD3_0, "map3_b"},
    {10, "Three hills", "Distance 1", 1, &G::dist3_1, &G::znaks3_1, &G::timeD1_3, "map3_1"},
    {11, "Three hills", "Distance 2", 2, &G::dist3_2, &G::znaks3_2, &G::timeD2_3, "map3_2"},
    {12, "Three hills", "Distance 3", 3, &G::dist3_3, &G::znaks3_3, &G::timeD3_3, "map3_3"},
    {13, "Three hills", "Distance 4", 4, &G::dist3_4, &G::znaks3_4, &G::timeD4_3, "map3_4"},
    {14, "Three hills", "Distance 5", 5, &G::dist3_5, &G::znaks3_5, &G::timeD5_3, "map3_5"},
    // Riverside's beginner course has no time limit of its own and shares its Distance 1's.
    {15, "Riverside", "For beginer", 0, &G::dist4_0, &G::znaks4_b, &G::timeD1_4, "map4_b"},
    {16, "Riverside", "Distance 1", 1, &G::dist4_1, &G::znaks4_1, &G::timeD1_4, "map4_1"},
    {17, "Riverside", "Distance 2", 2, &G::dist4_2, &G::znaks4_2, &G::timeD2_4, "map4_2"},
    {18, "Riverside", "Distance 3", 3, &G::dist4_3, &G::znaks4_3, &G::timeD3_4, "map4_3"},
    {19, "Riverside", "Distance 4", 4, &G::dist4_4, &G::znaks4_4, &G::timeD4_4, "map4_4"},
    {20, "Riverside", "Distance 5", 5, &G::dist4_5, &G::znaks4_5, &G::timeD5_4, "map4_5"},
}};

// Every default distance must also be a row of the same map in courses; now they are rows 0, 5, 10
// and 16. The first row doubles as the fallback for a missing or unknown map name.
constexpr std::array<MapRow, 4> maps = {{
    {1, "Study map", "For beginer"},
    {2, "Three swamps", "Distance 1"},
    {3, "Three hills", "Distance 1"},
    {4, "Riverside", "Distance 1"},
}};

}  // namespace

const std::array<CourseRow, 21>& Courses() {
    return courses;
}

const std::array<MapRow, 4>& Maps() {
    return maps;
}

const CourseRow* FindCourse(std::string_view map, std::string_view distance) {
    for (const CourseRow& row : courses) {
        if (row.map == map && row.distance == distance) {
            return &row;
        }
    }
    return nullptr;
}

const MapRow* FindMap(std::string_view map) {
    for (const MapRow& row : maps) {
        if (row.name == map) {
            return &row;
        }
    }
    return nullptr;
}

std::string_view DefaultDistance(std::string_view map) {
    const MapRow* row = FindMap(map);
    return row != nullptr ? row->defaultDistance : std::string_view("Distance 1");
}

const MapRow& StoredMap(const engine::PrefStore& prefs) {
    // The lookup compares against the text read from the store, but the row it returns belongs to
    // the table, so nothing refers to that text afterwards.
    const MapRow* row = FindMap(prefs.Get(keys::map, std::string(maps[0].name)));
    return row != nullptr ? *row : maps[0];
}

const CourseRow& StoredCourse(const engine::PrefStore& prefs, base::Log& log) {
    const MapRow& map = StoredMap(prefs);
    // Reading again with the settled map's name as default makes a missing key compare equal, so
    // only a name that is stored but unknown gets a log line.
    const std::string storedMap = prefs.Get(keys::map, std::string(map.name));
    if (storedMap != map.name) {
        log.Write("Map \"" + storedMap + "\" is no map of the game; the course is one of \"" + std::string(map.name) +
                  "\"");
    }
    // A missing key yields the default distance and finds its row silently. With "Riverside" and a
    // stored "Distance 7", the search fails, a line is logged and row 16, "Distance 1", is
    // returned.
    const std::string distance = prefs.Get(keys::dist, std::string(map.defaultDistance));
    if (const CourseRow* row = FindCourse(map.name, distance)) {
        return *row;
    }
    log.Write("Dist \"" + distance + "\" is no distance of \"" + std::string(map.name) + "\"; running \"" +
              std::string(map.defaultDistance) + "\"");
    const CourseRow* row = FindCourse(map.name, map.defaultDistance);
    // Holds as long as each map's default distance has a course row; a new map added without one
    // would stop here.
    KITE_ASSERT(row != nullptr);
    return *row;
}

const CourseRow* CourseToSetUp(const engine::PrefStore& prefs, base::Log& log, bool sceneHasTable) {
    // The raw name is used instead of StoredMap, so an unknown map finds no row and a scene with
    // its own table can keep it.
    const std::string mapName = prefs.Get(keys::map, std::string(maps[0].name));
    if (const CourseRow* row = FindCourse(mapName, prefs.Get(keys::dist, std::string(DefaultDistance(mapName))))) {
        return row;
    }
    // StoredCourse runs, and logs, only for a scene without a table. "Study map" with "Distance 4"
    // then gives row 0.
    return sceneHasTable ? nullptr : &StoredCourse(prefs, log);
}

engine::PrefBatch ChoiceOf(const CourseRow& course) {
    engine::PrefBatch batch;
    // Nothing is stored until the caller applies the batch. Row 16 gives "Riverside", "Distance
    // 1", rank 1 and number 16.
    batch.Set(keys::map, course.map)
        .Set(keys::dist, course.distance)
        .Set(keys::rang, course.rank)
        .Set(keys::distNum, course.number);
    return batch;
}

bool RepairCourseChoice(engine::PrefStore& prefs, base::Log& log) {
    // With no key present there is no choice to repair, and leaving early keeps a fresh store from
    // being given one.
    if (!prefs.HasKey(keys::map) && !prefs.HasKey(keys::dist) && !prefs.HasKey(keys::rang) &&
        !prefs.HasKey(keys::distNum)) {
        return false;
    }
    // The names decide the course, as they do for the run scene; its own lines about them are not needed here.
    base::Log quiet;
    const CourseRow& course = StoredCourse(prefs, quiet);
    // A key of another type reads as its default, which no stored choice holds.
    constexpr int32_t absent = -1;
    const std::string map = prefs.Get(keys::map, "");
    const std::string dist = prefs.Get(keys::dist, "");
    const int32_t rang = prefs.Get(keys::rang, absent);
    const int32_t distNum = prefs.Get(keys::distNum, absent);
    // Rank and number are checked against the row the names picked, never the reverse. "Three
    // hills" and "Distance 4" with Rang 1 and DistNum 5 pick row 13, whose rank is 4, so the
    // choice is replaced.
    if (map == course.map && dist == course.distance && rang == course.rank && distNum == course.number) {
        return false;
    }
    const auto number = [](int32_t value) { return value == absent ? std::string("none") : std::to_string(value); };
    log.Write("Preferences: the course choice (Map \"" + base::Printable(map) + "\", Dist \"" + base::Printable(dist) +
              "\", Rang " + number(rang) + ", DistNum " + number(distNum) + ") is no course; it is now \"" +
              std::string(course.map) + "\" \"" + std::string(course.distance) + "\"");
    prefs.SetAll(ChoiceOf(course));
    return true;
}

}  // namespace kite::game

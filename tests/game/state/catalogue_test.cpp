/*
 * Checks the table of courses and the lookups over it: that rows, symbol lists and position tables
 * agree with each other, that chosen entries hold exact values, and that lookups return pointers
 * into the table itself. The later tests write a course choice into an in-memory preference store,
 * let RepairCourseChoice mend it and read the four keys back. The course tables and symbol lists
 * are static members of GloballObj, which the rows point to, so many checks compare addresses and
 * not contents.
 */
#include "game/state/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/log.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/state/pref_keys.h"

namespace kite::game {
namespace {

using base::Vector3;

// A box with both ends included; a position on the edge still passes.
struct Bounds {
    std::string_view map;
    Vector3 low;
    Vector3 high;
};

// The ground each map's positions lie on (x, height, z).
const Bounds mapBounds[] = {
    {"Study map", {24.81f, 6.11f, 66.8f}, {469.5f, 14.57f, 377.5f}},
    {"Three swamps", {39.4f, 1.0f, 25.17f}, {460.55f, 16.0f, 444.4f}},
    {"Three hills", {13.8f, 0.6f, 21.48f}, {479.44f, 17.0f, 473.4f}},
    {"Riverside", {59.08f, 11.49f, 42.2f}, {886.45f, 34.69f, 916.79f}},
};

// Ties each row's number, rank, distance name, image and lookup together, so a row added in the
// wrong place or only half filled in shows up here.
TEST(CatalogueTest, RowsAreNumberedInOrderAndMatchTheirMaps) {
    const auto& courses = Courses();
    std::set<std::string_view> images;
    for (size_t i = 0; i < courses.size(); ++i) {
        const CourseRow& row = courses[i];
        SCOPED_TRACE(row.number);
        // The number is also the row's index, counted from 0. The repair test below relies on this
        // when it picks the expected row with Courses()[number].
        EXPECT_EQ(row.number, static_cast<int32_t>(i));
        ASSERT_NE(row.table, nullptr);
        ASSERT_NE(row.symbols, nullptr);
        ASSERT_NE(row.timeLimit, nullptr);
        EXPECT_EQ(*row.timeLimit, 1200);
        EXPECT_NE(FindMap(row.map), nullptr);
        // Compares two conditions, so it fails both for a beginner name with another rank and for
        // rank 0 under another name.
        EXPECT_EQ(row.distance == "For beginer", row.rank == 0);
        if (row.rank > 0) {
            EXPECT_EQ(row.distance, "Distance " + std::to_string(row.rank));
        }
        // insert reports false for a name already in the set, so two courses sharing a map image
        // fail here.
        EXPECT_TRUE(images.insert(row.mapImage).second) << row.mapImage;
        // Compares addresses: the lookup must return this very row. It would also fail if an
        // earlier row had the same map and distance, as the lookup can return only one of them.
        EXPECT_EQ(FindCourse(row.map, row.distance), &row);
    }
}

TEST(CatalogueTest, SymbolListsHaveOneEntryPerControlAndEndAtTheFinish) {
    // The symbol numbers a list may hold. A new number in a list has to be added here too.
    const std::set<int32_t> inUse = {0, 1, 2, 3, 4, 5, 6, 10, 11, 13, 16, 17, 20, 21};
    for (const CourseRow& row : Courses()) {
        SCOPED_TRACE(row.number);
        // Rank 0 has 5 controls and the other ranks 10. The list has one more entry for the
        // finish, always 0 and last, so its length is 6 or 11.
        const size_t controls = row.rank == 0 ? 5u : 10u;
        ASSERT_EQ(row.symbols->size(), controls + 1);
        EXPECT_EQ(row.symbols->back(), 0);
        for (int32_t symbol : *row.symbols) {
            EXPECT_TRUE(inUse.count(symbol) == 1) << symbol;
        }
        // A table either waits for its terrain or has a start block, the controls and the finish again.
        if (!row.table->empty()) {
            // Six entries of the start block, one per control and the closing finish: 5 + 7 = 12
            // for a beginner course, 10 + 7 = 17 for the others. The golden values below therefore
            // reach entry 11 of dist0 and entry 16 of dist1.
            EXPECT_EQ(row.table->size(), controls + 7);
        }
    }
}

TEST(CatalogueTest, RiversideSharesTimeLimitAndSymbolsAsWritten) {
    const CourseRow* beginner = FindCourse("Riverside", "For beginer");
    const CourseRow* first = FindCourse("Riverside", "Distance 1");
    ASSERT_NE(beginner, nullptr);
    ASSERT_NE(first, nullptr);
    // Both rows point to the same variable, so changing this limit changes it for the beginner
    // course and for Distance 1 together.
    EXPECT_EQ(beginner->timeLimit, &GloballObj::timeD1_4);
    EXPECT_EQ(first->timeLimit, &GloballObj::timeD1_4);
    EXPECT_EQ(beginner->symbols, &GloballObj::znaks4_b);
    for (int rank = 1; rank <= 5; ++rank) {
        const std::string distance = "Distance " + std::to_string(rank);
        const CourseRow* riverside = FindCourse("Riverside", distance);
        const CourseRow* hills = FindCourse("Three hills", distance);
        ASSERT_NE(riverside, nullptr);
        ASSERT_NE(hills, nullptr);
        // The two maps must keep separate lists even where the contents agree, since a depression
        // may be numbered differently on each.
        EXPECT_NE(riverside->symbols, hills->symbols);
        // The same features in the same order; a depression is described as a small one (21) on the map that draws
        // it as a "U", as a depression (2) on the one that rings it with a contour.
        const SymbolList& r = *riverside->symbols;
        const SymbolList& h = *hills->symbols;
        ASSERT_EQ(r.size(), h.size()) << distance;
        for (size_t k = 0; k < r.size(); ++k) {
            // True only when both entries are a depression of either kind: 2 against 21 passes, 2
            // against 3 does not.
            const bool depressions = (r[k] == 2 || r[k] == 21) && (h[k] == 2 || h[k] == 21);
            EXPECT_TRUE(r[k] == h[k] || depressions) << distance << ", entry " << k << ": " << r[k] << " and " << h[k];
        }
    }
}

// Addresses are compared because equal contents would not show whether a row points to the
// GloballObj member or to a copy of it.
TEST(CatalogueTest, LookupsPointIntoTheCatalogueItself) {
    const CourseRow* row = FindCourse("Study map", "For beginer");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->table, &GloballObj::dist0);
    EXPECT_EQ(row->symbols, &GloballObj::znaks1_0);
    EXPECT_EQ(row->mapImage, "map");
    const CourseRow* swamps = FindCourse("Three swamps", "For beginer");
    ASSERT_NE(swamps, nullptr);
    EXPECT_EQ(swamps->table, &GloballObj::dist2_0);
    EXPECT_EQ(swamps->timeLimit, &GloballObj::timeD2_0);
    // The one table declared out of turn still belongs to its own course.
    EXPECT_EQ(FindCourse("Three hills", "Distance 1")->table, &GloballObj::dist3_1);
    EXPECT_EQ(FindCourse("Three hills", "For beginer")->table, &GloballObj::dist3_0);
}

// Names must match to the letter: a different case, a trailing space or an empty string finds
// nothing. The distances tried also mark where maps end, for example no "Distance 4" on "Study
// map" and no "Distance 6" on "Riverside".
TEST(CatalogueTest, NamesOutsideTheTableMatchNoRow) {
    struct Case {
        const char* map;
        const char* distance;
    };
    const Case cases[] = {
        {"Study map", "Distance 4"},  {"Three swamps", "Distance 5"}, {"study map", "For beginer"},
        {"Study map", "for beginer"}, {"Study map ", "Distance 1"},   {"", ""},
        {"Moon", "Distance 1"},       {"Riverside", "Distance 6"},    {"Riverside", "Distance 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindCourse(c.map, c.distance), nullptr) << c.map << " / " << c.distance;
    }
    EXPECT_EQ(FindMap("Moon"), nullptr);
    EXPECT_EQ(FindMap("riverside"), nullptr);
}

// A map name the catalogue does not know, the empty one included, still gets "Distance 1" and not
// an empty answer.
TEST(CatalogueTest, DefaultDistanceIsTheBeginnerCourseOnlyOnTheFirstMap) {
    struct Case {
        const char* map;
        const char* distance;
    };
    const Case cases[] = {{"Study map", "For beginer"}, {"Three swamps", "Distance 1"}, {"Three hills", "Distance 1"},
                          {"Riverside", "Distance 1"},  {"Moon", "Distance 1"},         {"", "Distance 1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultDistance(c.map), c.distance) << c.map;
    }
    // Maps are numbered from 1, unlike courses, which start at 0.
    int32_t number = 1;
    for (const MapRow& map : Maps()) {
        EXPECT_EQ(map.number, number++);
    }
}

// Pins single entries of the tables with exact comparison and no tolerance, so a mistyped or
// shifted number is noticed. Entries 1, 3 and 5 are headings in degrees held in y; the others are
// positions.
TEST(CatalogueTest, WrittenTablesHoldTheirGoldenValues) {
    struct Case {
        const CourseTable* table;
        size_t entry;
        Vector3 expected;
    };
    // Headings stay as the catalogue writes them, beyond 180 and negative alike.
    const Case cases[] = {
        {&GloballObj::dist0, 0, {137.1627f, 13.3f, 147.4848f}},
        {&GloballObj::dist0, 3, {0.0f, 71.0f, 0.0f}},
        {&GloballObj::dist0, 4, {137.0f, 11.6f, 141.9f}},
        {&GloballObj::dist0, 6, {86.38199f, 9.65f, 239.071f}},
        {&GloballObj::dist0, 10, {322.7f, 6.7f, 144.7646f}},
        {&GloballObj::dist0, 11, {144.2f, 11.2f, 66.8f}},
        {&GloballObj::dist1, 0, {135.8f, 13.0f, 105.0f}},
        {&GloballObj::dist1, 4, {135.917f, 10.5f, 100.2f}},
        {&GloballObj::dist1, 13, {430.96f, 6.11f, 68.46f}},
        {&GloballObj::dist1, 15, {227.5f, 9.9f, 152.82f}},
        {&GloballObj::dist1, 16, {302.6f, 10.12f, 123.6f}},
        {&GloballObj::dist3, 1, {0.0f, 180.0f, 0.0f}},
        {&GloballObj::dist3, 3, {0.0f, 0.0f, 0.0f}},
        {&GloballObj::dist3, 5, {0.0f, 177.6f, 0.0f}},
        {&GloballObj::dist2_0, 1, {0.0f, 225.3f, 0.0f}},
        {&GloballObj::dist2_0, 3, {0.0f, 219.5f, 0.0f}},
        {&GloballObj::dist2_0, 5, {0.0f, -144.9f, 0.0f}},
        {&GloballObj::dist4_4, 0, {859.65f, 27.55f, 553.68f}},
        {&GloballObj::dist4_4, 2, {427.44f, 16.41f, 916.79f}},
    };
    for (const Case& c : cases) {
        // Stops before the read below could run past the end of a table that has become shorter.
        ASSERT_LT(c.entry, c.table->size());
        const Vector3 actual = (*c.table)[c.entry];
        EXPECT_EQ(actual, c.expected) << "entry " << c.entry << " is (" << actual.x << ", " << actual.y << ", "
                                      << actual.z << ")";
    }
    // The closing finish entry of the beginner table differs from the finish in height only.
    EXPECT_EQ(GloballObj::dist0[11].x, GloballObj::dist0[2].x);
    EXPECT_EQ(GloballObj::dist0[11].z, GloballObj::dist0[2].z);
    EXPECT_NE(GloballObj::dist0[11].y, GloballObj::dist0[2].y);
    // In this table the closing finish repeats entry 2 in full, height included, unlike the
    // beginner table above.
    EXPECT_EQ(GloballObj::dist1[16], GloballObj::dist1[2]);
}

// Looks at every entry of every table, where the golden values only sample. A table that is still
// empty passes, as there is nothing to loop over.
TEST(CatalogueTest, PositionsLieOnTheirMapAndRotationsAreHeadings) {
    for (const CourseRow& row : Courses()) {
        const Bounds* bounds = nullptr;
        for (const Bounds& b : mapBounds) {
            if (b.map == row.map) {
                bounds = &b;
            }
        }
        // A row on a map without an entry in mapBounds stops the test here, so a new map needs its
        // bounds added first.
        ASSERT_NE(bounds, nullptr);
        const CourseTable& table = *row.table;
        for (size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(std::to_string(row.number) + " entry " + std::to_string(i));
            const Vector3 v = table[i];
            // The headings of the start block turn about the vertical axis only, as in {0, 71, 0}.
            // They are no places on the map, so the bounds are skipped for them.
            if (i == 1 || i == 3 || i == 5) {
                EXPECT_EQ(v.x, 0.0f);
                EXPECT_EQ(v.z, 0.0f);
                continue;
            }
            EXPECT_TRUE(v.x >= bounds->low.x && v.x <= bounds->high.x) << v.x;
            EXPECT_TRUE(v.y >= bounds->low.y && v.y <= bounds->high.y) << v.y;
            EXPECT_TRUE(v.z >= bounds->low.z && v.z <= bounds->high.z) << v.z;
        }
    }
}

TEST(CatalogueTest, DemoViewsSpotChecks) {
    // Asserted first because the checks below index up to entry 20.
    ASSERT_EQ(GloballObj::demo.size(), 21u);
    EXPECT_EQ(GloballObj::demo[0], Vector3(250.0f, 4.0f, 340.0f));
    EXPECT_EQ(GloballObj::demo[2], Vector3(50.0f, 17.1f, 431.0f));
    EXPECT_EQ(GloballObj::demo[12], Vector3(150.0f, 13.5f, 445.0f));
    EXPECT_EQ(GloballObj::demo[17], Vector3(54.28f, 4.0f, 145.6f));
    EXPECT_EQ(GloballObj::demo[19], Vector3(255.0f, 4.0f, 140.0f));
    EXPECT_EQ(GloballObj::demo[20], Vector3(450.0f, 4.0f, 145.0f));
}

// A stored course choice: absent keys are left out.
struct StoredChoice {
    std::optional<std::string> map;
    std::optional<std::string> dist;
    std::optional<int32_t> rang;
    std::optional<int32_t> distNum;
};

// Writes only the fields that are set, so an absent key stays absent and is not stored as an empty
// string or 0. The repair has to tell these apart.
void Store(engine::PrefStore& prefs, const StoredChoice& choice) {
    if (choice.map) {
        prefs.Set(keys::map, *choice.map);
    }
    if (choice.dist) {
        prefs.Set(keys::dist, *choice.dist);
    }
    if (choice.rang) {
        prefs.Set(keys::rang, *choice.rang);
    }
    if (choice.distNum) {
        prefs.Set(keys::distNum, *choice.distNum);
    }
}

// Each case is a state the four keys can be left in when writing them stops partway. The repair
// must return true and log one line when it changes something, and return false and log nothing
// when it does not.
TEST(CatalogueTest, ATornCourseChoiceIsMadeWholeWithOneLogLine) {
    struct Case {
        const char* name;
        StoredChoice stored;
        // The course the choice is afterwards; nothing when it is left as it was.
        std::optional<int32_t> course;
    };
    // The names decide and the numbers follow: "Three hills" with "Distance 2" becomes course 11
    // whatever rank was stored. A distance the map lacks gives way to the map's default, so "Study
    // map" with "Distance 5" becomes course 0. An unknown map gives way to "Study map" but keeps a
    // distance that exists there, hence course 2 for "Nowhere" with "Distance 2".
    const Case cases[] = {
        {"nothing chosen yet", {}, std::nullopt},
        {"a whole choice", {"Riverside", "Distance 5", 5, 20}, std::nullopt},
        {"a whole beginner choice", {"Three swamps", "For beginer", 0, 4}, std::nullopt},
        // Stopped after "Map": the old distance, rank and number belong to another map.
        {"a new map with an old course", {"Study map", "Distance 5", 5, 20}, 0},
        // Stopped after "Dist": the names are the new course, the numbers the old one.
        {"new names with old numbers", {"Three hills", "Distance 2", 5, 20}, 11},
        {"stopped after Rang", {"Three hills", "Distance 2", 2, 20}, 11},
        // The first choice ever, stopped early.
        {"only a map", {"Riverside", std::nullopt, std::nullopt, std::nullopt}, 16},
        {"a map and its distance", {"Three swamps", "Distance 3", std::nullopt, std::nullopt}, 7},
        {"numbers without names", {std::nullopt, std::nullopt, 3, 3}, 0},
        {"no map of the game", {"Nowhere", "Distance 2", 2, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPrefStore prefs;
        Store(prefs, c.stored);
        // An unrelated key, stored so the check further down can show that the repair leaves it
        // alone.
        prefs.Set(keys::kp, 4);
        base::Log log;
        // Has to exist before the repair runs, or the line it logs would not be captured.
        const base::LogCapture capture(log);
        EXPECT_EQ(RepairCourseChoice(prefs, log), c.course.has_value());
        EXPECT_EQ(capture.Lines().size(), c.course.has_value() ? 1u : 0u);
        if (!c.course) {
            // The repair must not fill in keys on a fresh store: with nothing chosen yet, both
            // keys are still absent afterwards.
            EXPECT_EQ(prefs.HasKey(keys::map), c.stored.map.has_value());
            EXPECT_EQ(prefs.HasKey(keys::distNum), c.stored.distNum.has_value());
            continue;
        }
        const CourseRow& course = Courses()[static_cast<size_t>(*c.course)];
        EXPECT_EQ(prefs.Get(keys::map, ""), course.map);
        EXPECT_EQ(prefs.Get(keys::dist, ""), course.distance);
        // The fallback is -1 because 0 is a real rank and a real course number; with 0 a missing
        // key would pass for the beginner course.
        EXPECT_EQ(prefs.Get(keys::rang, -1), course.rank);
        EXPECT_EQ(prefs.Get(keys::distNum, -1), course.number);
        EXPECT_EQ(prefs.Get(keys::kp, 0), 4) << "a key of no choice changed";
        // Whole now, the choice stays as it is.
        EXPECT_FALSE(RepairCourseChoice(prefs, log));
    }
}

TEST(CatalogueTest, AChoiceKeyOfAnotherTypeIsNoWholeChoice) {
    engine::MemoryPrefStore prefs;
    Store(prefs, {"Riverside", "Distance 5", 5, std::nullopt});
    // Stores the right number as a string, so the key exists but does not hold an integer. The
    // repair must treat the choice as incomplete and write 20 again as a number, which the typed
    // read below confirms.
    prefs.SetString("DistNum", "20");
    base::Log log;
    EXPECT_TRUE(RepairCourseChoice(prefs, log));
    EXPECT_EQ(prefs.Get(keys::distNum, -1), 20);
}

}  // namespace
}  // namespace kite::game

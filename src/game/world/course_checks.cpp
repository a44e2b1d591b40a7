/*
 * Turns rows of the course catalogue into reports. A row's table and symbols become a course
 * setting, which the course rules measure on its map's world and relief, while the sightings are
 * taken from the row and the world alone. CheckShippedCourses does this for the whole catalogue,
 * and ReportLine puts one report into words. A report without a check stands for a course that had
 * no world.
 */
#include "game/world/course_checks.h"

#include <map>

#include "game/world/game_content.h"

namespace kite::game {

namespace {

// Entries of a course table: the start, the finish, and the controls from the seventh entry to the last but one.
constexpr size_t startEntry = 0;
constexpr size_t finishEntry = 2;
constexpr size_t firstControl = 6;

base::Vector2 Flat(base::Vector3 v) {
    return {v.x, v.z};
}

}  // namespace

// The row's table and symbols must both be set and the table must reach the finish entry, as
// neither is tested here. A table of 10 entries gives the controls at 6, 7 and 8.
content::CourseSetting SettingOf(const CourseRow& course) {
    const CourseTable& table = *course.table;
    content::CourseSetting setting;
    setting.start = Flat(table[startEntry]);
    setting.finish = Flat(table[finishEntry]);
    for (size_t k = firstControl; k + 1 < table.size(); ++k) {
        setting.controls.push_back(Flat(table[k]));
    }
    const SymbolList& symbols = *course.symbols;
    // The last symbol is left out. Adding to k, not subtracting from size(), keeps an empty list
    // right, where size() - 1 would wrap round.
    for (size_t k = 0; k + 1 < symbols.size(); ++k) {
        setting.symbols.push_back(static_cast<content::Symbol>(symbols[k]));
    }
    return setting;
}

content::CourseCheck CheckShippedCourse(const CourseRow& course, const content::World& world,
                                        const content::ReliefMap& relief) {
    return content::CheckCourse(SettingOf(course), world, relief);
}

int CourseReport::WorstSightedControl() const {
    const content::ControlSighting* worst = sightings ? sightings->Worst() : nullptr;
    // Worst points into sightings->controls, so its distance from the first element is its index:
    // the third control gives 2, returned as 3.
    return worst == nullptr ? 0 : static_cast<int>(worst - sightings->controls.data()) + 1;
}

CourseReport ReportOn(const CourseRow& course, const content::World& world, const content::ReliefMap& relief) {
    CourseReport report;
    report.course = &course;
    report.check = CheckShippedCourse(course, world, relief);
    report.sightings = SeeCourse(course, world);
    return report;
}

std::vector<CourseReport> CheckShippedCourses(GameContent& content, base::Log& log) {
    std::map<std::string_view, content::ReliefMap> reliefs;
    std::vector<CourseReport> reports;
    for (const CourseRow& course : Courses()) {
        const content::World* world = content.GetWorld(course.map, log);
        if (world == nullptr) {
            // A course without a world still gets a report, so the result keeps one entry for each
            // catalogue row.
            CourseReport unchecked;
            unchecked.course = &course;
            reports.push_back(std::move(unchecked));
            continue;
        }
        auto relief = reliefs.find(course.map);
        if (relief == reliefs.end()) {
            relief = reliefs.emplace(course.map, content::BuildReliefMap(*world)).first;
        }
        reports.push_back(ReportOn(course, *world, relief->second));
    }
    return reports;
}

std::string ReportLine(const CourseReport& report) {
    const CourseRow& course = *report.course;
    std::string line = "\"" + std::string(course.map) + "\" \"" + std::string(course.distance) + "\": ";
    if (!report.check) {
        return line + "FAILS: its ground cannot be generated";
    }
    const size_t broken = report.check->Broken().size();
    const size_t unseen = report.sightings ? report.sightings->Unseen() : 0;
    if (report.Passes()) {
        line += "ok";
    } else {
        std::string why = broken > 0 ? std::to_string(broken) + " broken" : "";
        if (unseen > 0) {
            why += (why.empty() ? "" : ", ") + std::to_string(unseen) + " not recognisable";
        }
        // With 2 broken and 1 unseen this reads "FAILS (2 broken, 1 not recognisable)"; the bare
        // "FAILS" is for a report that fails with both counts at 0.
        line += why.empty() ? std::string("FAILS") : "FAILS (" + why + ")";
    }
    if (const content::RuleFinding* worst = report.check->Worst()) {
        line += std::string(", ") + (broken == 0 ? "tightest " : "worst ") + content::RuleName(worst->rule) +
                " at control " + std::to_string(worst->control) + ": " + worst->text;
    }
    // A number above 0 also means that sightings is set and holds that control.
    if (const int control = report.WorstSightedControl(); control > 0) {
        line += std::string("; ") + (unseen == 0 ? "least seen" : "worst seen") + " at control " +
                std::to_string(control) + ": " + report.sightings->controls[static_cast<size_t>(control) - 1].Text();
    }
    return line;
}

}  // namespace kite::game

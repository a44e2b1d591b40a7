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

content::CourseSetting SettingOf(const CourseRow& course) {
    const CourseTable& table = *course.table;
    content::CourseSetting setting;
    setting.start = Flat(table[startEntry]);
    setting.finish = Flat(table[finishEntry]);
    for (size_t k = firstControl; k + 1 < table.size(); ++k) {
        setting.controls.push_back(Flat(table[k]));
    }
    const SymbolList& symbols = *course.symbols;
    for (size_t k = 0; k + 1 < symbols.size(); ++k) {
        setting.symbols.push_back(static_cast<content::Symbol>(symbols[k]));
    }
    return setting;
}

content::CourseCheck CheckShippedCourse(const CourseRow& course, const content::World& world,
                                        const content::ReliefMap& relief) {
    return content::CheckCourse(SettingOf(course), world, relief);
}

std::vector<CourseReport> CheckShippedCourses(GameContent& content, base::Log& log) {
    std::map<std::string_view, content::ReliefMap> reliefs;
    std::vector<CourseReport> reports;
    for (const CourseRow& course : Courses()) {
        CourseReport report;
        report.course = &course;
        if (const content::World* world = content.GetWorld(course.map, log)) {
            auto relief = reliefs.find(course.map);
            if (relief == reliefs.end()) {
                relief = reliefs.emplace(course.map, content::BuildReliefMap(*world)).first;
            }
            report.check = CheckShippedCourse(course, *world, relief->second);
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

std::string ReportLine(const CourseReport& report) {
    const CourseRow& course = *report.course;
    std::string line = "\"" + std::string(course.map) + "\" \"" + std::string(course.distance) + "\": ";
    if (!report.check) {
        return line + "FAILS: its ground cannot be generated";
    }
    const content::RuleFinding* worst = report.check->Worst();
    line += report.Passes() ? "ok" : "FAILS (" + std::to_string(report.check->Broken().size()) + " broken)";
    if (worst != nullptr) {
        line += ", " + std::string(report.Passes() ? "tightest " : "worst ") + content::RuleName(worst->rule) +
                " at control " + std::to_string(worst->control) + ": " + worst->text;
    }
    return line;
}

}  // namespace kite::game

/*
 * Checks the shipped courses and prints the outcome as text lines or as JSON.
 * AddCheckCoursesCommand only registers the subcommand and stores an action; the work starts when
 * that action runs and calls RunCheckCourses. This gets the reports, has CheckCoursesText turn
 * them into one string and derives the exit status from them. The JSON is put together by nested
 * helpers, from whole reports down to single findings and sightings.
 */
#include "app/check_courses_command.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/json_text.h"
#include "base/log.h"
#include "content/world/recognisability.h"
#include "game/world/game_content.h"

namespace kite::app {

namespace {

std::string FindingJson(const content::RuleFinding& finding) {
    return "{\"rule\":" + JsonQuoted(content::RuleName(finding.rule)) +
           ",\"control\":" + std::to_string(finding.control) +
           ",\"measured\":" + JsonNumber(static_cast<double>(finding.measured)) +
           ",\"required\":" + JsonNumber(static_cast<double>(finding.required)) +
           ",\"text\":" + JsonQuoted(finding.text) + "}";
}

// The control number comes from the caller because the sighting is written without one of its own.
// The keys from "measure" to "atMost" appear only when Worst() returns a measure, so a reader of
// the JSON must treat them as optional.
std::string SightingJson(const content::ControlSighting& sighting, int control) {
    std::string json =
        "{\"control\":" + std::to_string(control) + ",\"symbol\":" + JsonQuoted(content::SymbolName(sighting.symbol)) +
        ",\"feature\":" + JsonQuoted(sighting.feature) + ",\"passes\":" + (sighting.Passes() ? "true" : "false");
    if (const content::FeatureMeasure* worst = sighting.Worst()) {
        json += ",\"measure\":" + JsonQuoted(worst->what) +
                ",\"value\":" + JsonNumber(static_cast<double>(worst->value)) +
                ",\"bound\":" + JsonNumber(static_cast<double>(worst->bound)) +
                ",\"atMost\":" + (worst->atMost ? "true" : "false");
    }
    return json + ",\"text\":" + JsonQuoted(sighting.Text()) + "}";
}

// The worst sighted control, and every control a runner does not read as its feature.
std::string SightingsJson(const game::CourseReport& report) {
    // Returns a fragment that starts with a comma and has no braces, to be appended inside
    // ReportJson's object. report.sightings must be set, since it is dereferenced unchecked.
    // Control numbers count from 1, so worst = 3 reads controls[2], and a value of 0 or less
    // prints null.
    const int worst = report.WorstSightedControl();
    const std::vector<content::ControlSighting>& controls = report.sightings->controls;
    std::string json =
        ",\"worstSighting\":" +
        (worst > 0 ? SightingJson(controls[static_cast<size_t>(worst) - 1], worst) : std::string("null")) +
        ",\"unseen\":[";
    // Passing controls are skipped, so the index cannot tell whether a comma is due; the flag can.
    bool first = true;
    for (size_t k = 0; k < controls.size(); ++k) {
        if (!controls[k].Passes()) {
            json += (first ? "" : ",") + SightingJson(controls[k], static_cast<int>(k) + 1);
            first = false;
        }
    }
    return json + "]";
}

std::string ReportJson(const game::CourseReport& report) {
    std::string json = "{\"map\":" + JsonQuoted(report.course->map) +
                       ",\"distance\":" + JsonQuoted(report.course->distance) +
                       ",\"passes\":" + (report.Passes() ? "true" : "false");
    // Without a check there is nothing to measure, so the object is closed early with "error" in
    // place of "worst" and "broken".
    if (!report.check) {
        return json + ",\"error\":\"its ground cannot be generated\"}";
    }
    const content::RuleFinding* worst = report.check->Worst();
    json += ",\"worst\":" + (worst != nullptr ? FindingJson(*worst) : std::string("null")) + ",\"broken\":[";
    const std::vector<const content::RuleFinding*> broken = report.check->Broken();
    for (size_t k = 0; k < broken.size(); ++k) {
        json += (k == 0 ? "" : ",") + FindingJson(*broken[k]);
    }
    json += "]";
    // Sightings are optional too; when absent, "worstSighting" and "unseen" are left out entirely.
    if (report.sightings) {
        json += SightingsJson(report);
    }
    return json + "}";
}

}  // namespace

void AddCheckCoursesCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    // The options outlive this function: CLI11 writes into them while parsing, the action reads them after.
    auto options = std::make_shared<CheckCoursesOptions>();
    CLI::App* command = app.add_subcommand(
        "check-courses",
        "Check every course against the course-setting rules and what a runner sees at each control, one line per "
        "course");
    command->add_flag("--json", options->json, "Print a JSON array, one object per course");
    // The check reads no preferences, so the common options play no part.
    (void)common;
    // The callback only stores the action. `action` is captured by reference and must still exist
    // when the command line is parsed, while the shared pointer is copied into the action and
    // keeps the options alive until it runs.
    command->callback([options, &action] { action = [options] { return RunCheckCourses(*options); }; });
}

// JSON objects are separated by a comma and a line break, so each starts on its own line; no
// reports give "[]". Plain text ends each line itself and is empty for no reports.
std::string CheckCoursesText(const std::vector<game::CourseReport>& reports, bool json) {
    std::string text = json ? "[" : "";
    for (size_t k = 0; k < reports.size(); ++k) {
        if (json) {
            text += (k == 0 ? "" : ",\n") + ReportJson(reports[k]);
        } else {
            text += game::ReportLine(reports[k]) + "\n";
        }
    }
    return json ? text + "]\n" : text;
}

int RunCheckCourses(const CheckCoursesOptions& options, std::FILE* out, std::FILE* errors) {
    // What went wrong generating a map is said on `errors`; the reports still say which courses it left unchecked.
    base::Log log;
    // A string_view need not end in a null character, so its length is passed to the format
    // explicitly.
    log.AddSink([errors](std::string_view line) {
        std::fprintf(errors, "kite: %.*s\n", static_cast<int>(line.size()), line.data());
    });
    game::GameContent content;
    const std::vector<game::CourseReport> reports = game::CheckShippedCourses(content, log);
    std::fputs(CheckCoursesText(reports, options.json).c_str(), out);
    // The status is taken from the reports, not from the log. An empty list counts as passing,
    // because all_of is true for an empty range.
    const bool allPass =
        std::all_of(reports.begin(), reports.end(), [](const game::CourseReport& r) { return r.Passes(); });
    return allPass ? 0 : exitCannot;
}

}  // namespace kite::app

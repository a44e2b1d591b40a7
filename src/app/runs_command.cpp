/*
 * Lists the stored runs as text or JSON. The subcommand's callback makes RunRuns the chosen
 * action; RunRuns opens the history through OpenHistoryToRead, reads all the runs and has RunsText
 * format them into one string, which it prints. The small name and time helpers turn stored
 * numbers into words, and UtcTime from the GPX export supplies the dates.
 */
#include "app/runs_command.h"

#include <cmath>
#include <filesystem>

#include "app/json_text.h"
#include "app/preferences.h"
#include "app/run_gpx.h"
#include "base/log.h"
#include "base/printable.h"

namespace kite::app {

void AddRunsCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    // The options outlive this function: CLI11 writes into them while parsing, the action reads them after.
    auto options = std::make_shared<RunsOptions>();
    CLI::App* command = app.add_subcommand(
        "runs", "List the run history: every finished run kept, with its id, date, course, level, steering and time");
    command->add_flag("--json", options->json, "Print a JSON array, one object per run, with its punches' times");
    command->footer(
        "The history is runs.sqlite3 in the data directory (--data-dir, else $XDG_DATA_HOME/kite or "
        "~/.local/share/kite). Only finished runs are kept. kite export-run --run ID draws one.");
    // CLI11 calls this only when the subcommand is given, and it then replaces whatever action was
    // set before. common and action are held by reference, so both must live until parsing is
    // over.
    command->callback([options, &common, &action] {
        options->dataDir = common.dataDir;
        action = [options] { return RunRuns(*options); };
    });
}

std::unique_ptr<engine::RunHistory> OpenHistoryToRead(const std::optional<std::string>& dataDir, base::Log& log,
                                                      const char* command, std::FILE* errors, bool& missing) {
    // A null result alone is ambiguous: missing tells a history that was not begun yet from a
    // failure, which RunRuns turns into exitCannot.
    missing = false;
    const std::optional<std::filesystem::path> dir = DataDirectory(dataDir);
    if (!dir.has_value()) {
        std::fprintf(errors, "kite %s: no data directory (give --data-dir, or set HOME)\n", command);
        return nullptr;
    }
    const std::filesystem::path file = *dir / engine::RunHistory::fileName;
    std::error_code error;
    // Leaving before Open means that a command which only reads does not start a history file.
    if (!std::filesystem::exists(file, error)) {
        missing = true;
        return nullptr;
    }
    // Added before Open, so that what it logs reaches errors. The sink keeps both pointers, which
    // must stay valid as long as the log is written to.
    log.AddSink([errors, command](std::string_view line) {
        std::fprintf(errors, "kite %s: %s\n", command, base::Printable(line).c_str());
    });
    return engine::RunHistory::Open(file, log);
}

std::string LevelName(int32_t level) {
    switch (level) {
        case 0:
            return "Beginner";
        case 1:
            return "Amateur";
        case 2:
            return "Elite";
        default:
            return std::to_string(level);
    }
}

std::string SteeringName(int32_t steering) {
    return steering == 0 ? "tilt" : steering == 1 ? "joystick" : std::to_string(steering);
}

std::string RunTimeText(float seconds) {
    // Rounding to whole tenths first lets the carry run through: 59.96 becomes 600 tenths and
    // prints "01:00.0", not "00:60.0". fmax turns a negative or NaN time into 0. Minutes do not
    // roll over into hours: 3725 seconds print "62:05.0".
    const auto tenths = static_cast<long long>(std::lround(std::fmax(0.0, static_cast<double>(seconds)) * 10.0));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%lld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string RunsText(const std::vector<engine::RunRecord>& runs, bool json) {
    if (!json) {
        if (runs.empty()) {
            return "No runs stored yet.\n";
        }
        std::string text;
        for (const engine::RunRecord& run : runs) {
            // The minute of the finish, in UTC.
            const std::string date = UtcTime(static_cast<double>(run.date)).substr(0, 16);
            // date looks like "2026-12-26T11:23" here, so the two pieces are the day and the hour
            // with its minute, without the T.
            text += std::to_string(run.id) + "  " + date.substr(0, 10) + " " + date.substr(11) + " UTC  " +
                    base::Printable(run.map) + ", " + base::Printable(run.distance) + "  " + LevelName(run.level) +
                    ", " + SteeringName(run.steering) + "  " + RunTimeText(run.time) + "\n";
        }
        return text;
    }
    std::string text = "[";
    for (size_t k = 0; k < runs.size(); ++k) {
        const engine::RunRecord& run = runs[k];
        text += (k == 0 ? "" : ",\n");
        // The level goes out as its stored number but the steering by name. Times stay plain
        // seconds, not the clock text of the listing.
        text += "{\"id\":" + std::to_string(run.id) + ",\"map\":" + JsonQuoted(run.map) +
                ",\"distance\":" + JsonQuoted(run.distance) + ",\"level\":" + std::to_string(run.level) +
                ",\"steering\":" + JsonQuoted(SteeringName(run.steering)) +
                ",\"date\":" + JsonQuoted(UtcTime(static_cast<double>(run.date))) +
                ",\"time\":" + JsonNumber(static_cast<double>(run.time)) + ",\"punches\":[";
        for (size_t p = 0; p < run.punches.size(); ++p) {
            text += (p == 0 ? "" : ",") + JsonNumber(static_cast<double>(run.punches[p]));
        }
        text += "]}";
    }
    return text + "]\n";
}

int RunRuns(const RunsOptions& options, std::FILE* out, std::FILE* errors) {
    bool missing = false;
    // Declared before history, so that it is destroyed after it.
    base::Log log;
    const std::unique_ptr<engine::RunHistory> history =
        OpenHistoryToRead(options.dataDir, log, "runs", errors, missing);
    // A missing file is no failure: the list stays empty and prints as "No runs stored yet." or as
    // "[]".
    if (history == nullptr && !missing) {
        return exitCannot;
    }
    const std::vector<engine::RunRecord> runs = history != nullptr ? history->List() : std::vector<engine::RunRecord>{};
    std::fputs(RunsText(runs, options.json).c_str(), out);
    return 0;
}

}  // namespace kite::app

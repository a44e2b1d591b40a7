/*
 * Adds the sim subcommand to the command line and carries it out. Parsing fills a shared options
 * object, and the subcommand's callback then stores an action that calls RunSim with it. RunSim
 * checks the options before it opens a file, opens the preferences and the run history if asked
 * to, plays the course and prints the result. Each way out has its own exit status, and complaints
 * go to the errors stream, so out carries the result alone.
 */
#include "app/sim_command.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sim/course_bot.h"
#include "base/printable.h"
#include "content/art/text_painter.h"
#include "engine/prefs/run_history.h"
#include "engine/prefs/sqlite_pref_store.h"

namespace kite::app {

namespace {

// Accepts the text only when strtol used it up to its end: "2" gives 2, "2x" stops at the x and is
// refused. Empty text is turned away first, because strtol would return 0 with end on the
// terminator and it would pass for a zero. The range limit keeps the cast from long to int exact.
std::optional<int> ParseInt(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < -1000000 || value > 1000000) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Works as ParseInt does, with one more test: strtof reads "nan" and "inf" as numbers without an
// error, and isfinite refuses them.
std::optional<float> ParseFloat(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Returns the exit status as well as printing, so a check in RunSim can report and leave in one
// statement.
int BadInput(std::FILE* errors, const std::string& reason) {
    std::fprintf(errors, "kite sim: %s\n", reason.c_str());
    return exitBadInput;
}

}  // namespace

void AddSimCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    // The options outlive this function: CLI11 writes into them while parsing, the action reads them after.
    auto options = std::make_shared<SimCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "sim", "Headless: a bot plays a course through the real run scene, scripts and physics, and prints the result");
    command
        ->add_option("--map", options->map, "The map (\"Study map\", \"Three swamps\", \"Three hills\", \"Riverside\")")
        ->required();
    command->add_option("--dist", options->distance, "The distance (\"For beginer\", \"Distance 1\" ...)")->required();
    command->add_option("--level", options->level, "Runner level: 0 beginner, 1 amateur, 2 elite (default 0)");
    command->add_option("--control", options->control, "Steering: tilt or joystick (default tilt)");
    command->add_option("--frame-time", options->frameTime,
                        "Seconds per simulated frame, 0.001 to 0.1; the physics step stays 0.02 s (default 0.05)");
    command->add_flag("--json", options->json, "Print one JSON object instead of a summary");
    command->add_flag("--log", options->echoLog, "Also print the game's developer log on stderr");
    command->add_flag("--store", options->store,
                      "Keep the finished run in the run history of --data-dir (runs.sqlite3), as the game keeps a "
                      "player's; kite runs lists it and kite export-run draws it");
    command->footer(
        "Exit status: 0 when the finish counted, 3 when the run ended without it, 2 for a course or option that "
        "cannot be played, 1 when the preferences or the run history of --data-dir cannot be opened. With --data-dir "
        "the preferences "
        "(unlocks, best times) are read from and kept in that folder, so one run follows another; without it they "
        "are kept in memory for this run alone.");
    // Runs once the options are parsed, which is why the data directory is copied here and not
    // when the command is added. common and action are held by reference and must still exist at
    // that moment. The inner lambda holds its own share of the options, so they live as long as
    // the action does.
    command->callback([options, &common, &action] {
        options->dataDir = common.dataDir;
        action = [options] { return RunSim(*options); };
    });
}

std::unique_ptr<engine::PrefStore> OpenSimPreferences(const std::filesystem::path& dataDir, base::Log& log) {
    return engine::SqlitePrefStore::Open(dataDir / "prefs.sqlite3", log);
}

int RunSim(const SimCommandOptions& options, std::FILE* out, std::FILE* errors) {
    SimOptions sim;
    sim.map = options.map;
    sim.distance = options.distance;
    // ParseInt settles only whether this is a whole number within its limits; a level such as 7
    // passes here and goes on to CourseBot::Check.
    const std::optional<int> level = ParseInt(options.level);
    if (!level.has_value()) {
        return BadInput(errors, "level \"" + options.level + "\" is not 0, 1 or 2");
    }
    sim.level = *level;
    if (options.control == "tilt") {
        sim.control = SimControl::Tilt;
    } else if (options.control == "joystick") {
        sim.control = SimControl::Joystick;
    } else {
        return BadInput(errors, "control \"" + options.control + "\" is not tilt or joystick");
    }
    const std::optional<float> frameTime = ParseFloat(options.frameTime);
    if (!frameTime.has_value()) {
        return BadInput(errors, "frame time \"" + options.frameTime + "\" is not a number of seconds");
    }
    sim.frameTime = *frameTime;
    sim.echoLog = options.echoLog;
    // A value here is the reason for refusing, and an empty optional lets the run go on. The check
    // comes before the stores are opened, so a refused course leaves the data directory untouched.
    if (const std::optional<std::string> reason = CourseBot::Check(sim)) {
        return BadInput(errors, *reason);
    }
    // The history path below dereferences dataDir, which relies on this check.
    if (options.store && !options.dataDir.has_value()) {
        return BadInput(errors, "--store keeps the run in the history of a data directory: give --data-dir");
    }
    // What the store says while it opens is the reason when it fails; afterwards (a damaged file set aside, saving
    // failing) it is said as it comes.
    std::vector<std::string> opening;
    bool opened = false;
    base::Log prefsLog;
    // The sink holds opened, opening and errors by reference. The first two are declared before
    // the log and the stores after it, so on return the stores go first, then the log, then what
    // its sink uses. Each line is copied into opening, as a string_view does not keep its text
    // alive.
    prefsLog.AddSink([&](std::string_view line) {
        if (opened) {
            std::fprintf(errors, "kite sim: %s\n", base::Printable(line).c_str());
        } else {
            opening.emplace_back(line);
        }
    });
    // Stays null without a data directory, and PlayCourse is then given no store.
    std::unique_ptr<engine::PrefStore> store;
    if (options.dataDir.has_value()) {
        store = OpenSimPreferences(*options.dataDir, prefsLog);
        if (store == nullptr) {
            std::string reason = "no preferences can be kept in \"" + base::Printable(*options.dataDir) + "\"";
            for (const std::string& line : opening) {
                reason += ": " + base::Printable(line);
            }
            std::fprintf(errors, "kite sim: %s\n", reason.c_str());
            return exitCannot;
        }
    }
    std::unique_ptr<engine::RunHistory> history;
    if (options.store) {
        history =
            engine::RunHistory::Open(std::filesystem::path(*options.dataDir) / engine::RunHistory::fileName, prefsLog);
        if (history == nullptr) {
            std::string reason = "no run history can be kept in \"" + base::Printable(*options.dataDir) + "\"";
            for (const std::string& line : opening) {
                reason += ": " + base::Printable(line);
            }
            std::fprintf(errors, "kite sim: %s\n", reason.c_str());
            return exitCannot;
        }
    }
    // From here the sink prints at once. The flag has to change before the course is played, or
    // later messages would be gathered in opening and never shown.
    opened = true;
    for (const std::string& line : opening) {
        std::fprintf(errors, "kite sim: %s\n", base::Printable(line).c_str());
    }
    // The preferences are handed over for good, while the history is only lent: RunSim still owns
    // it, and the pointer is null without --store.
    const SimResult result = PlayCourse(sim, std::move(store), nullptr, history.get());
    // The bot is gone, and with it every picture: Pango's fonts go too, so a leak checker sees a clean exit.
    content::ReleaseTextCaches();
    // ToJson ends without a line break and ToSummary with one, hence the two formats. Passing the
    // text through %s keeps a percent sign in it from being read as a format.
    if (options.json) {
        std::fprintf(out, "%s\n", ToJson(result).c_str());
    } else {
        std::fprintf(out, "%s", ToSummary(result).c_str());
    }
    return result.finished ? 0 : exitUnfinished;
}

}  // namespace kite::app

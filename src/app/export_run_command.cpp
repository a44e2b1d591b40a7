/*
 * Registers the export-run subcommand and carries it out. Parsing fills an options object and
 * stores an action; running that action calls RunExportRun, which checks the output names, finds
 * the run in the history, writes the GPX and then paints the picture. ReplayOf turns the run, its
 * splits and the best routes into the plain data the replay painter takes, with the small text
 * helpers filling the table's cells. The GPX needs nothing but the stored run, while the picture
 * also needs the run's course, map and planned routes, so it comes second.
 */
#include "app/export_run_command.h"

#include <cmath>
#include <memory>

#include "app/pictures/game_pictures.h"
#include "app/run_gpx.h"
#include "app/runs_command.h"
#include "base/format.h"
#include "base/log.h"
#include "base/output_file.h"
#include "base/printable.h"
#include "content/art/raster.h"
#include "game/state/catalogue.h"
#include "game/state/run_tuning.h"
#include "game/world/game_content.h"

namespace kite::app {

namespace {

// Drops the first character of RunTimeText's text, so the table's times are one character shorter
// than the same time in the picture's title.
std::string Seconds(float seconds) {
    return RunTimeText(seconds).substr(1);
}

// Time lost with its sign: "+12.3", "-0.4".
std::string Lost(float seconds) {
    // The plus flag gives gains and losses alike a sign: 12.34 becomes "+12.3" and zero "+0.0".
    // snprintf cuts the text to the buffer, so a huge value is shortened rather than written past
    // the end.
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f", static_cast<double>(seconds));
    return text;
}

// Rounds to the nearest whole metre, halves away from zero: 2.5 gives "3", where a bare cast would
// give "2".
std::string Metres(float metres) {
    return std::to_string(static_cast<long>(std::lround(static_cast<double>(metres))));
}

}  // namespace

void AddExportRunCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    // The options outlive this function: CLI11 writes into them while parsing, the action reads them after.
    auto options = std::make_shared<ExportRunOptions>();
    CLI::App* command = app.add_subcommand(
        "export-run", "Draw a stored run over its course map with the best routes and splits, or write it as GPX");
    command->add_option("--run", options->run, "The run's id, as kite runs lists it")->required();
    command->add_option("-o,--output", options->picture, "The PNG picture to write");
    command->add_option("--gpx", options->gpx, "The GPX 1.1 file to write");
    command->footer(
        "The picture: the course map, the runner's route coloured by speed (red slow, yellow half speed, green full "
        "speed), the route planner's best route of each leg dashed in blue, and the splits with the time lost on "
        "each leg and the worst one marked. The GPX places each map on a fictitious georeference at latitude 0 in "
        "the Gulf of Guinea: \"Study map\" at longitude 0.00, \"Three swamps\" 0.05, \"Three hills\" 0.10, "
        "\"Riverside\" 0.15, one metre a metre on a sphere of radius 6378137 m.");
    // The data folder is copied here, once parsing has filled it in; copied at registration it
    // would still be unset. The action is captured by reference and assigned, so it must live
    // until parsing ends, while the stored action shares ownership of the options.
    command->callback([options, &common, &action] {
        options->dataDir = common.dataDir;
        action = [options] { return RunExportRun(*options); };
    });
}

// Positions are flattened to x and z, the height being dropped, so speeds and routes are measured
// on the map's plane.
content::ReplayPicture ReplayOf(const engine::RunRecord& run, const std::vector<game::Split>& splits,
                                const game::LegRoutes& best) {
    content::ReplayPicture picture;
    picture.title = run.map + ", " + run.distance + ": " + RunTimeText(run.time);
    picture.fullSpeed = game::runnerSpeed;
    for (size_t k = 0; k < run.track.size(); ++k) {
        const base::Vector3 p = run.track[k].position;
        picture.route.push_back({p.x, p.z});
        // Speeds belong to the stretches between points, so there is one fewer than route points:
        // speeds[k - 1] covers the way from point k - 1 to point k.
        if (k > 0) {
            const float span = run.track[k].time - run.track[k - 1].time;
            const float metres = base::Vector2::Distance(picture.route[k - 1], picture.route[k]);
            // Two points 6 m and 2 s apart give 3 m/s. Points with the same time, or times running
            // backwards, count as standing still, which avoids dividing by zero.
            picture.speeds.push_back(span > 0.0f ? metres / span : 0.0f);
        }
    }
    for (const content::Route& route : best) {
        std::vector<base::Vector2> points;
        for (const base::Vector3& p : route.points) {
            points.push_back({p.x, p.z});
        }
        picture.bestRoutes.push_back(std::move(points));
    }
    picture.table.push_back({"Leg", "Split", "Best", "Lost", "Run m", "Best m"});
    float lost = 0.0f;
    float bestTotal = 0.0f;
    for (const game::Split& split : splits) {
        // The size before the row is added is the index the row will get. The heading is row 0, so
        // the first split is row 1. Were several splits marked worst, the last would win.
        if (split.worst) {
            picture.worstRow = static_cast<int>(picture.table.size());
        }
        picture.table.push_back({split.leg, Seconds(split.time), split.hasBest ? Seconds(split.bestTime) : "-",
                                 split.hasBest ? Lost(split.lost) : "-", Metres(split.distance),
                                 split.hasBest ? Metres(split.bestLength) : "-"});
        // Legs without a best route add nothing to either sum, though their time is still in the
        // run's total. With legs of 60 s and 40 s and a best of 50 s for the first alone, the last
        // row shows 100 s run against 50 s best.
        lost += split.hasBest ? split.lost : 0.0f;
        bestTotal += split.hasBest ? split.bestTime : 0.0f;
    }
    picture.table.push_back({"All", Seconds(run.time), Seconds(bestTotal), Lost(lost), "", ""});
    return picture;
}

int RunExportRun(const ExportRunOptions& options, std::FILE* out, std::FILE* errors) {
    if (options.picture.empty() && options.gpx.empty()) {
        std::fprintf(errors, "kite export-run: nothing to write (give -o FILE.png, --gpx FILE.gpx or both)\n");
        return exitBadInput;
    }
    // Both names are checked before any work, so a bad picture path is reported before the GPX is
    // written.
    for (const std::string& file : {options.picture, options.gpx}) {
        if (!file.empty()) {
            if (const std::optional<std::string> reason = base::OutputFile::CheckWritable(file)) {
                std::fprintf(errors, "kite export-run: %s\n", reason->c_str());
                return exitCannot;
            }
        }
    }
    base::Log log;
    bool missing = false;
    const std::unique_ptr<engine::RunHistory> history =
        OpenHistoryToRead(options.dataDir, log, "export-run", errors, missing);
    const std::optional<engine::RunRecord> run =
        history != nullptr ? history->Find(options.run) : std::optional<engine::RunRecord>{};
    if (!run.has_value()) {
        // No history and not missing means it could not be opened, which is a failure of its own.
        // A missing history instead counts as one without the run and gets the same answer as an
        // unknown id.
        if (history == nullptr && !missing) {
            return exitCannot;
        }
        std::fprintf(errors, "kite export-run: no run %lld in the history (kite runs lists them)\n",
                     static_cast<long long>(options.run));
        return exitBadInput;
    }
    // Written before the course is looked up, so a run whose course the game does not have can
    // still be exported as GPX. The file stays if the picture fails afterwards.
    if (!options.gpx.empty()) {
        const std::string gpx = RunGpx(*run);
        std::string error;
        const bool written = base::OutputFile::WriteWhole(
            options.gpx, [&gpx](const base::OutputFile::Sink& sink) { return sink(gpx.data(), gpx.size()); }, error);
        if (!written) {
            std::fprintf(errors, "kite export-run: %s\n", error.c_str());
            return exitCannot;
        }
        std::fprintf(out, "Run %lld as GPX, %zu points: %s\n", static_cast<long long>(run->id), run->track.size(),
                     options.gpx.c_str());
    }
    if (options.picture.empty()) {
        return 0;
    }
    const game::CourseRow* course = game::FindCourse(run->map, run->distance);
    if (course == nullptr) {
        std::fprintf(errors, "kite export-run: run %lld is of \"%s\" \"%s\", which is no course of this game\n",
                     static_cast<long long>(run->id), base::Printable(run->map).c_str(),
                     base::Printable(run->distance).c_str());
        return exitCannot;
    }
    // From here on, log lines from making the map and routes go to the error stream, ahead of the
    // summary line below. The log is declared before the content that holds its address, so it is
    // destroyed after it.
    log.AddSink([errors](std::string_view line) {
        std::fprintf(errors, "kite export-run: %s\n", base::Printable(line).c_str());
    });
    game::GameContent content(&log);
    const std::optional<content::Raster> map = PaintCourseMap(content.Maps(), *course, &log);
    const content::MapPainter* painter = content.Maps().PainterOf(course->map);
    const game::LegRoutes* best = content.BestRoutesOf(run->map, run->distance, run->level, log);
    // The painter and the best routes are pointers obtained from the content, which therefore has
    // to stay in scope until the replay is painted.
    if (!map.has_value() || painter == nullptr || best == nullptr) {
        std::fprintf(errors, "kite export-run: the map of \"%s\" cannot be made\n", run->map.c_str());
        return exitCannot;
    }
    const std::vector<game::Split> splits = game::ComputeSplits(*run, *best);
    const content::Raster picture = content::PaintReplay(*map, painter->Frame(), ReplayOf(*run, splits, *best));
    std::string error;
    if (!content::WritePng(picture, options.picture, error)) {
        std::fprintf(errors, "kite export-run: %s\n", error.c_str());
        return exitCannot;
    }
    std::fprintf(out, "Run %lld over the map of \"%s\" \"%s\", %d x %d px: %s\n", static_cast<long long>(run->id),
                 run->map.c_str(), run->distance.c_str(), picture.width, picture.height, options.picture.c_str());
    return 0;
}

}  // namespace kite::app

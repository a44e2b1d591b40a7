/*
 * Writes the map picture of one catalogue course to a PNG file. AddExportMapCommand registers the
 * subcommand and stores an action that calls RunExportMap once parsing is over. RunExportMap does
 * the cheap checks first, on the course, the file name and whether the file can be written, and
 * only then generates the world, paints and saves. Each failure prints to `errors` and returns a
 * status; `out` gets its summary only after the file is written.
 */
#include "app/export_map_command.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "app/pictures/game_pictures.h"
#include "base/log.h"
#include "base/output_file.h"
#include "base/printable.h"
#include "content/art/raster.h"
#include "content/map/course_maps.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"

namespace kite::app {

namespace {

// Every map with its distances, each map after the separator.
std::string KnownCourses(std::string_view separator) {
    // The separator goes in front of every map, the first included, so callers append the result
    // directly to their own text. With " " an entry reads ` "Study map": "For beginer"`, the
    // distances following in catalogue order.
    std::string text;
    for (const game::MapRow& map : game::Maps()) {
        text += std::string(separator) + "\"" + std::string(map.name) + "\":";
        for (const game::CourseRow& course : game::Courses()) {
            if (course.map == map.name) {
                text += " \"" + std::string(course.distance) + "\"";
            }
        }
    }
    return text;
}

}  // namespace

void AddExportMapCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    // The options outlive this function: CLI11 writes into them while parsing, the action reads them after.
    auto options = std::make_shared<ExportMapOptions>();
    CLI::App* command =
        app.add_subcommand("export-map", "Write a course's map, with its course overprinted, as a PNG picture");
    command->add_option("--map", options->map, "The map, as the course list names it (\"Study map\")")->required();
    command->add_option("--dist", options->distance, "The distance (\"For beginer\", \"Distance 1\" ...)")->required();
    command->add_option("-o,--output", options->output, "The PNG file to write")->required();
    command->footer("Courses:" + KnownCourses("\n  "));
    // Maps need no preferences, so the common options play no part.
    (void)common;
    // Parsing just stores the action, through a reference to `action` that must still be valid
    // then. The copied shared pointer keeps the options alive until the action runs.
    command->callback([options, &action] { action = [options] { return RunExportMap(*options); }; });
}

int RunExportMap(const ExportMapOptions& options, std::FILE* out, std::FILE* errors) {
    // Map and distance have to match a course together. On a miss the message lists the known
    // pairs, so the user can correct the spelling.
    const game::CourseRow* course = game::FindCourse(options.map, options.distance);
    if (course == nullptr) {
        std::fprintf(errors, "kite: no course \"%s\" \"%s\"; the courses are%s\n", base::Printable(options.map).c_str(),
                     base::Printable(options.distance).c_str(), KnownCourses(" ").c_str());
        return exitBadInput;
    }
    // The option is required on the command line, but its value can still be an empty string, and
    // RunExportMap can be called directly.
    if (options.output.empty()) {
        std::fprintf(errors, "kite: no output file given (-o FILE.png)\n");
        return exitBadInput;
    }
    // A file that cannot be written is found out before the map is painted, which takes a while.
    if (const std::optional<std::string> reason = base::OutputFile::CheckWritable(options.output)) {
        std::fprintf(errors, "kite: %s\n", reason->c_str());
        return exitCannot;
    }
    // Whatever goes wrong making the world is worth seeing here.
    base::Log log;
    log.AddSink([errors](std::string_view line) {
        std::fprintf(errors, "kite: %.*s\n", static_cast<int>(line.size()), line.data());
    });
    // `log` is declared before `worlds` and so is destroyed after it, which matters because
    // `worlds` is given its address.
    game::GameContent worlds(&log);
    const std::optional<content::Raster> raster = PaintCourseMap(worlds.Maps(), *course, &log);
    // The painter is needed besides the raster, for the frame and contour interval in the summary.
    // It is a plain pointer obtained from `worlds`, which stays in scope until the function
    // returns.
    const content::MapPainter* painter = worlds.Maps().PainterOf(course->map);
    if (!raster.has_value() || painter == nullptr) {
        std::fprintf(errors, "kite: the map of \"%s\" cannot be made\n", options.map.c_str());
        return exitCannot;
    }
    std::string error;
    // WritePng puts the reason for a failure in `error`, which is printed as it is.
    if (!content::WritePng(*raster, options.output, error)) {
        std::fprintf(errors, "kite: %s\n", error.c_str());
        return exitCannot;
    }
    const content::MapFrame& frame = painter->Frame();
    // mapImage is printed with an explicit length, as it need not end in a null character. The
    // frame's origin is a ground point, so its y is the world's z.
    std::fprintf(out,
                 "Map of \"%s\" \"%s\" (%.*s): %d x %d px, %.0f px per metre, south-west corner at world (%.0f, %.0f), "
                 "contours every %.1f m: %s\n",
                 options.map.c_str(), options.distance.c_str(), static_cast<int>(course->mapImage.size()),
                 course->mapImage.data(), raster->width, raster->height, static_cast<double>(frame.pixelsPerMetre),
                 static_cast<double>(frame.origin.x), static_cast<double>(frame.origin.y),
                 static_cast<double>(painter->ContourInterval()), options.output.c_str());
    return 0;
}

}  // namespace kite::app

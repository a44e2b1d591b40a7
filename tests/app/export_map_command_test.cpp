/*
 * Runs the map export directly and through its command-line parser, and compares the picture it
 * writes with the one the game loads. Bad options must end in the right status and one line on the
 * error stream, with no file written, while a good export must match the game's "map" picture byte
 * for byte. Further tests judge the map image of each course by counting coloured pixels, and
 * check how start, finish and controls are read from a course table.
 */
#include "app/export_map_command.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/captured_stream.h"
#include "app/pictures/game_pictures.h"
#include "base/log.h"
#include "content/map/map_frame.h"
#include "engine/resources/painted_resources.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"

namespace kite::app {
namespace {

// Only builds a path and creates nothing. The name keeps the cases apart and the process id keeps
// apart test runs that share the temporary folder.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("kite-export-map-" + name + "-" + std::to_string(static_cast<long>(::getpid())) + ".png");
}

// Pixels of the overprint's purple over light ground: red and blue well above green. No map colour looks like it.
int PurplePixels(const std::vector<uint8_t>& rgba) {
    int count = 0;
    // Four bytes make a pixel. Adding to k, rather than subtracting from the unsigned size, keeps
    // an empty picture from wrapping round to a huge limit.
    for (size_t k = 0; k + 3 < rgba.size(); k += 4) {
        const int r = rgba[k];
        const int g = rgba[k + 1];
        const int b = rgba[k + 2];
        // A pixel of 160, 50, 160 counts, since 160 is above both 100 and 90. A grey one never
        // does, as its channels are equal.
        count += (r > g + 50 && b > g + 40) ? 1 : 0;
    }
    return count;
}

int BrownPixels(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (size_t k = 0; k + 3 < rgba.size(); k += 4) {
        const int r = rgba[k];
        const int g = rgba[k + 1];
        const int b = rgba[k + 2];
        // 200, 120, 60 counts: green lies between 80 and 160, red is 80 above it and blue 60 below
        // it. Greys fail on the differences, and the purple counted above fails because its blue
        // is higher than its green.
        count += (r > 150 && g > 80 && g < 160 && r - g > 50 && g - b > 40) ? 1 : 0;
    }
    return count;
}

// One refused export. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct BadCase {
    std::string name;
    ExportMapOptions options;
    int status = 0;
    std::string says;
};

class ExportMapBadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(ExportMapBadInputTest, SaysWhyAndWritesNothing) {
    const BadCase& c = GetParam();
    CapturedStream out;
    CapturedStream errors;
    EXPECT_EQ(RunExportMap(c.options, out.File(), errors.File()), c.status);
    const std::string said = errors.Text();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(out.Text(), "");
    std::error_code error;
    // Asks for a regular file, not for mere existence, because one case names a folder that is
    // there all along. The error code keeps a path that cannot be examined, such as the one that
    // is too long, from throwing.
    EXPECT_FALSE(std::filesystem::is_regular_file(c.options.output, error));
}

// The options are map, distance and output file, in that order. An unknown distance must be
// answered with the distances the map does have. In the last case the name holds a real escape
// character, which must come out as the four visible characters \x1b, so that a terminal does not
// act on it.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExportMapBadInputTest,
    testing::Values(BadCase{"unknownMap", {"Moon", "Distance 1", TempPath("moon").string()}, exitBadInput, "no course"},
                    BadCase{"unknownDistance",
                            {"Study map", "Distance 4", TempPath("d4").string()},
                            exitBadInput,
                            "\"Study map\": \"For beginer\" \"Distance 1\" \"Distance 2\" \"Distance 3\""},
                    BadCase{"namesAreCaseSensitive",
                            {"study map", "For beginer", TempPath("case").string()},
                            exitBadInput,
                            "no course"},
                    BadCase{"noOutput", {"Study map", "For beginer", ""}, exitBadInput, "no output file"},
                    BadCase{"unwritable",
                            {"Study map", "For beginer", "/nonexistent-kite-dir/map.png"},
                            exitCannot,
                            "cannot write"},
                    BadCase{"missingFolder",
                            {"Study map", "For beginer", TempPath("folder").string() + "/map.png"},
                            exitCannot,
                            "no such folder"},
                    BadCase{"aFolder",
                            {"Study map", "For beginer", std::filesystem::temp_directory_path().string()},
                            exitCannot,
                            "it is a folder"},
                    BadCase{"aLongName",
                            {"Study map", "For beginer",
                             (std::filesystem::temp_directory_path() / (std::string(300, 'm') + ".png")).string()},
                            exitCannot,
                            "the name is too long"},
                    BadCase{"controlsInTheName",
                            {"Study\x1b[2J map", "For beginer", TempPath("escape").string()},
                            exitBadInput,
                            "no course \"Study\\x1b[2J map\""}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(ExportMapCommandTest, WritesTheCoursesMapAsTheRunScreenShowsIt) {
    const std::filesystem::path file = TempPath("beginner");
    CapturedStream out;
    CapturedStream errors;
    // Stops the test on failure, since everything below needs the written file or the line about
    // it.
    ASSERT_EQ(RunExportMap({"Study map", "For beginer", file.string()}, out.File(), errors.File()), 0) << errors.Text();
    const content::MapFrame frame = content::FrameOfWorld("Study map");
    const std::string said = out.Text();
    EXPECT_NE(said.find(std::to_string(frame.width) + " x " + std::to_string(frame.height) + " px"), std::string::npos)
        << said;
    EXPECT_NE(said.find("contours every 2.5 m"), std::string::npos) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;

    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports a file it cannot read through the status of the surface it returns, not
    // through a null pointer.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), frame.width);
    EXPECT_EQ(cairo_image_surface_get_height(png), frame.height);
    // Taken while the surface still exists, because the comparison at the end comes after it is
    // destroyed.
    const content::Raster written = content::RasterFromSurface(png);
    cairo_surface_destroy(png);
    std::filesystem::remove(file);

    // Builds the picture a second time the way the game gets it, through its resources, to have
    // something to hold the file against. The log is declared first so that it outlives the
    // content and the resources that were given it.
    base::Log log;
    game::GameContent gameContent(&log);
    engine::PaintedResources resources(log);
    AddGamePictures(resources, gameContent, &log);
    const engine::PictureRef picture = resources.LoadImage("map");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(written.rgba, picture->rgba);
}

TEST(CoursePicturesTest, EveryCoursesMapImageIsItsMapWithItsCourse) {
    base::Log log;
    // Starts before the pictures are added, so that complaints made while adding them are caught
    // as well as those made while drawing.
    base::LogCapture capture(log);
    game::GameContent gameContent(&log);
    engine::PaintedResources resources(log);
    AddGamePictures(resources, gameContent, &log);
    for (const game::CourseRow& course : game::Courses()) {
        SCOPED_TRACE(std::string(course.mapImage));
        ASSERT_TRUE(resources.Knows(course.mapImage));
        const engine::PictureRef picture = resources.LoadImage(course.mapImage);
        ASSERT_NE(picture, nullptr);
        const content::MapFrame frame = content::FrameOfWorld(course.map);
        EXPECT_EQ(picture->width, frame.width);
        EXPECT_EQ(picture->height, frame.height);
        EXPECT_GT(BrownPixels(picture->rgba), 10000);
        // A course still waiting for its table shows the bare map.
        const bool hasCourse = course.table != nullptr && !course.table->empty();
        // Tests both directions at once: a course with a table needs more than 2000 purple pixels,
        // and one without may have 2000 at most.
        EXPECT_EQ(PurplePixels(picture->rgba) > 2000, hasCourse) << PurplePixels(picture->rgba);
    }
    // The worlds may note how they were laid out; the maps themselves have nothing to complain of.
    for (const std::string& line : capture.Lines()) {
        EXPECT_EQ(line.find("course maps:"), std::string::npos) << line;
    }
}

std::vector<std::string> Reversed(std::vector<std::string> args) {
    // CLI11 takes its argument vector last first.
    return {args.rbegin(), args.rend()};
}

TEST(ExportMapCommandTest, TheSubcommandHandsItsArgumentsToTheRun) {
    const std::filesystem::path file = TempPath("parsed");
    CLI::App app{"kite"};
    const CommonOptions common;
    CommandAction action;
    AddExportMapCommand(app, common, action);
    // No course of this map is called "Distance 9", so the bad-input status below shows that the
    // parsed distance reached the lookup, and no map has to be drawn for it.
    std::vector<std::string> args =
        Reversed({"export-map", "--map", "Study map", "--dist", "Distance 9", "-o", file.string()});
    // Parsing only fills in the action, which was empty until now.
    app.parse(args);
    ASSERT_TRUE(action != nullptr);
    // Nothing happens before main() runs the chosen action, and then the distance given is the one looked up.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(action(), exitBadInput);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ExportMapCommandTest, TheSubcommandRefusesMissingArguments) {
    // Each of the first three leaves out one required option, and the last gives an option without
    // its value.
    for (const std::vector<std::string>& given :
         {std::vector<std::string>{"export-map", "--map", "Study map", "--dist", "For beginer"},
          std::vector<std::string>{"export-map", "--map", "Study map", "-o", "a.png"},
          std::vector<std::string>{"export-map", "--dist", "For beginer", "-o", "a.png"},
          std::vector<std::string>{"export-map", "--map"}}) {
        // A new parser and an empty action for each case, so that neither a subcommand added
        // before nor an action set before can affect the result.
        CLI::App app{"kite"};
        const CommonOptions common;
        CommandAction action;
        AddExportMapCommand(app, common, action);
        std::vector<std::string> args = Reversed(given);
        // ParseError is the base of CLI11's parsing errors, so it covers a missing option as well
        // as a missing value.
        EXPECT_THROW(app.parse(args), CLI::ParseError) << given.size();
        EXPECT_TRUE(action == nullptr);
    }
}

// A course table and what should come of it: whether it yields a course, with how many controls,
// and whether the log gets a complaint.
struct TableCase {
    std::string name;
    game::CourseTable table;
    bool course = false;
    size_t controls = 0;
    bool logged = false;
};

class CourseOverprintOfTest : public testing::TestWithParam<TableCase> {};

TEST_P(CourseOverprintOfTest, ReadsStartFinishAndControlsFromTheTable) {
    const TableCase& c = GetParam();
    base::Log log;
    base::LogCapture capture(log);
    const std::optional<content::CourseOverprint> course = CourseOverprintOf(c.table, &log);
    // Must stop here on a mismatch, because the lines below read the course. The cases without one
    // return early, as their tables lack the rows that would be compared.
    ASSERT_EQ(course.has_value(), c.course);
    EXPECT_EQ(!capture.Lines().empty(), c.logged);
    if (!course.has_value()) {
        return;
    }
    // Row 0 holds the start, row 2 the finish, and the controls begin at row 6. A point on the map
    // is a row's x and z; its y is not used.
    EXPECT_EQ(course->start, base::Vector2(c.table[0].x, c.table[0].z));
    EXPECT_EQ(course->finish, base::Vector2(c.table[2].x, c.table[2].z));
    ASSERT_EQ(course->controls.size(), c.controls);
    for (size_t k = 0; k < c.controls; ++k) {
        // With five controls this compares rows 6 to 10, with ten rows 6 to 15.
        EXPECT_EQ(course->controls[k], base::Vector2(c.table[6 + k].x, c.table[6 + k].z));
    }
}

// An empty table is a course not set yet and passes without a word. Three rows would be enough for
// a start and a finish, but such a table is still refused, and that is logged.
INSTANTIATE_TEST_SUITE_P(Tables, CourseOverprintOfTest,
                         testing::Values(TableCase{"beginner", game::GloballObj::dist0, true, 5, false},
                                         TableCase{"distance", game::GloballObj::dist1, true, 10, false},
                                         TableCase{"notYetSet", {}, false, 0, false},
                                         TableCase{"tooShort", {{1, 0, 2}, {0, 0, 0}, {3, 0, 4}}, false, 0, true}),
                         [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kite::app

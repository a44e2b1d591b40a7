/*
 * Checks the export-symbol command at two levels: RunExportSymbol called directly with its
 * options, and the subcommand parsed from arguments by CLI11. The direct tests compare exit code,
 * both output streams and the written PNG, whose pixels must equal what PaintSymbol gives for the
 * same number and size. The parsing tests show that a successful parse fills in an action and
 * writes no file until that action is called. The tests share a fixture that gives them a scratch
 * directory and two captured streams.
 */
#include "app/export_symbol_command.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/captured_stream.h"
#include "content/art/raster.h"
#include "content/descriptions/symbol_painter.h"

namespace kite::app {
namespace {

class ExportSymbolTest : public testing::Test {
protected:
    ExportSymbolTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id go into the directory name, so tests running at the
        // same time in separate processes don't delete each other's files when the destructor
        // clears up.
        dir = std::filesystem::temp_directory_path() /
              ("kite-export-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~ExportSymbolTest() override { std::filesystem::remove_all(dir); }

    static content::Raster ReadPng(const std::filesystem::path& file) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(file.string().c_str());
        // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function
        // that returns a value.
        EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
        content::Raster raster = content::RasterFromSurface(surface);
        cairo_surface_destroy(surface);
        return raster;
    }

    std::filesystem::path dir;
    CapturedStream out;
    CapturedStream errors;
};

TEST_F(ExportSymbolTest, WritesTheSymbolAsAPngOfTheAskedSize) {
    const std::filesystem::path file = dir / "knoll.png";
    EXPECT_EQ(RunExportSymbol({.number = 10, .output = file.string(), .size = 300}, out.File(), errors.File()), 0);
    EXPECT_EQ(errors.Text(), "");
    EXPECT_EQ(out.Text(), "Symbol 10 (knoll), 300 px: " + file.string() + "\n");
    const content::Raster written = ReadPng(file);
    EXPECT_EQ(written.width, 300);
    EXPECT_EQ(written.height, 300);
    // PNG is lossless, so the pixels read back can be compared byte for byte with a fresh
    // painting.
    EXPECT_EQ(written.rgba, content::PaintSymbol(10, 300).rgba);
}

TEST_F(ExportSymbolTest, BadInputExitsNonZeroWithOneLineAndNoFile) {
    struct Case {
        int number;
        int size;
        std::string file;
        int exitCode;
        std::string says;
    };
    // Refused values exit with 2 and a failed write exits with 1: "missing/a.png" has a valid
    // number and size, but its directory doesn't exist. Numbers -1 and 22 lie on either side of
    // the symbols, and 0 is a real one, as the parsing test below exports it.
    const std::vector<Case> cases{
        {-1, 512, "a.png", 2, "no symbol -1"}, {22, 512, "a.png", 2, "no symbol 22"},
        {3, 8, "a.png", 2, "size 8"},          {3, 5000, "a.png", 2, "size 5000"},
        {3, 512, "", 2, "no output file"},     {3, 512, "missing/a.png", 1, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        CapturedStream caseOut;
        CapturedStream caseErrors;
        // An empty name must stay empty. Joined to dir it would become the directory's own path,
        // and the "no output file" case would no longer be tested.
        const std::string file = c.file.empty() ? "" : (dir / c.file).string();
        EXPECT_EQ(
            RunExportSymbol({.number = c.number, .output = file, .size = c.size}, caseOut.File(), caseErrors.File()),
            c.exitCode);
        const std::string text = caseErrors.Text();
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(caseOut.Text(), "");
        EXPECT_FALSE(!file.empty() && std::filesystem::exists(file));
    }
}

// CLI11 takes a vector of arguments last first.
std::vector<std::string> Reversed(std::vector<std::string> args) {
    // The arguments "export-symbol", "3" become "3", "export-symbol". The vector is taken by
    // value, so the caller's list keeps its order.
    std::reverse(args.begin(), args.end());
    return args;
}

TEST_F(ExportSymbolTest, TheSubcommandParsesItsArguments) {
    const std::filesystem::path file = dir / "finish.png";
    CLI::App app{"kite"};
    const CommonOptions common;
    CommandAction action;
    AddExportSymbolCommand(app, common, action);
    std::vector<std::string> args = Reversed({"export-symbol", "0", "-o", file.string(), "--size", "64"});
    app.parse(args);
    ASSERT_TRUE(action != nullptr);
    // Nothing is written before main() runs the chosen action.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(action(), 0);
    EXPECT_EQ(ReadPng(file).width, 64);
}

TEST_F(ExportSymbolTest, TheSubcommandRefusesMissingOrMalformedArguments) {
    const std::string file = (dir / "a.png").string();
    // In turn: no symbol number, no output file, a number that isn't one, and --size without its
    // value.
    for (const std::vector<std::string>& given :
         {std::vector<std::string>{"export-symbol", "-o", file}, std::vector<std::string>{"export-symbol", "3"},
          std::vector<std::string>{"export-symbol", "x", "-o", file},
          std::vector<std::string>{"export-symbol", "3", "-o", file, "--size"}}) {
        CLI::App app{"kite"};
        const CommonOptions common;
        // A fresh action for each case, so one left by an earlier case can't hide or fake a
        // result.
        CommandAction action;
        AddExportSymbolCommand(app, common, action);
        std::vector<std::string> args = Reversed(given);
        // The argument counts are 3, 2, 4 and 5, all different, so the printed size tells which
        // case failed.
        EXPECT_THROW(app.parse(args), CLI::ParseError) << given.size();
        EXPECT_TRUE(action == nullptr);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

}  // namespace
}  // namespace kite::app

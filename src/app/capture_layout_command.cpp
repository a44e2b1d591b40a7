#include "app/capture_layout_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/capture_layout_file.h"
#include "app/capture_layout_scene.h"
#include "base/log.h"
#include "base/printable.h"
#include "content/map/relief_map.h"
#include "content/world/world_catalogue.h"
#include "engine/scene/scene.h"
#include "game/state/catalogue.h"
#include "game/state/read_dist.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::app {

namespace {

constexpr const char* sceneName = "Layout capture";

// The file's text, or nullopt with the reason.
std::optional<std::string> ReadLayout(const std::string& path, std::string& reason) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        reason = "cannot read it";
        return std::nullopt;
    }
    struct stat status = {};
    if (fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        reason = "it is a folder, not a course layout";
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text.size() + got > captureLayoutMaxBytes) {
            std::fclose(file);
            reason = "it is too large for a course layout";
            return std::nullopt;
        }
        text.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        reason = "cannot read it";
        return std::nullopt;
    }
    return text;
}

// The capture script reads rotations back in 0..360; a heading the layout gives keeps the form it is given in, as
// the catalogue holds it (its -144.9 would otherwise come back as 215.1, the same direction written another way).
std::string WithGivenHeadings(const std::string& line, const CourseLayout& layout) {
    // The rotations of the start, the finish and the runner are the second, fourth and sixth pieces of the line.
    const std::optional<float> given[] = {layout.start->heading, layout.finish->heading, layout.runner.heading};
    std::string written;
    size_t at = 0;
    for (size_t piece = 0; at < line.size(); ++piece) {
        const size_t next = line.find(game::ReadDist::vectorOpening, at + 1);
        const size_t end = next == std::string::npos ? line.size() : next;
        if (piece % 2 == 1 && piece < 6 && given[piece / 2].has_value()) {
            written += game::ReadDist::VectorPiece({0.0f, *given[piece / 2], 0.0f});
        } else {
            written += line.substr(at, end - at);
        }
        at = end;
    }
    return written;
}

// The rules the placed course breaks, worst first.
std::vector<content::RuleFinding> BrokenRules(const CoursePlacement& placement, const std::vector<int32_t>& symbols,
                                              const content::World& world) {
    content::CourseSetting course;
    course.start = {placement.start.position.x, placement.start.position.z};
    course.finish = {placement.finish.position.x, placement.finish.position.z};
    for (const base::Vector3& control : placement.controls) {
        course.controls.push_back({control.x, control.z});
    }
    for (size_t k = 0; k + 1 < symbols.size(); ++k) {
        course.symbols.push_back(static_cast<content::Symbol>(symbols[k]));
    }
    const content::CourseCheck check = content::CheckCourse(course, world, content::BuildReliefMap(world));
    std::vector<content::RuleFinding> broken;
    for (const content::RuleFinding* finding : check.Broken()) {
        broken.push_back(*finding);
    }
    std::stable_sort(broken.begin(), broken.end(), [](const content::RuleFinding& a, const content::RuleFinding& b) {
        return a.Margin() < b.Margin();
    });
    return broken;
}

}  // namespace

CaptureResult CaptureLayout(const CourseLayout& layout, const content::World& world,
                            const content::CatalogueBounds& bounds, const std::vector<int32_t>& symbols) {
    CaptureResult result;
    const PlacementResult placed = PlaceCourseLayout(layout, world, bounds, symbols);
    if (!placed.placement) {
        result.error = placed.error;
        return result;
    }
    platform::HeadlessPlatform headless;
    const game::ReadDist* capture = nullptr;
    headless.GetEngine().Scenes().Register(
        sceneName, [&](engine::Scene& scene) { capture = &BuildLayoutScene(scene, *placed.placement); });
    // The capture script runs when the scene's objects are created, in the first frame.
    if (headless.Start(sceneName)) {
        headless.RunFrame();
    }
    if (capture == nullptr || !capture->Captured()) {
        result.error = LayoutError{0, "", "the authoring scene's capture script wrote no line"};
        result.sceneFailed = true;
        return result;
    }
    result.line = WithGivenHeadings(*capture->Captured(), layout);
    result.brokenRules = BrokenRules(*placed.placement, symbols, world);
    return result;
}

void AddCaptureLayoutCommand(CLI::App& app, const CommonOptions& common, CommandAction& action) {
    // The options outlive this function: CLI11 writes into them while parsing, the action reads them after.
    auto options = std::make_shared<CaptureLayoutOptions>();
    CLI::App* command =
        app.add_subcommand("capture-layout", "Print the course table of a course layout, as the catalogue holds it");
    command->add_option("FILE", options->layout, "The course layout to read")->required();
    // The capture needs no preferences, so the common options play no part.
    (void)common;
    command->callback([options, &action] { action = [options] { return RunCaptureLayout(*options); }; });
}

int RunCaptureLayout(const CaptureLayoutOptions& options, std::FILE* out, std::FILE* errors) {
    // Names from the command line and the file are printed escaped: none may reach the terminal as a control.
    const std::string printablePath = base::Printable(options.layout);
    const char* path = printablePath.c_str();
    std::string reason;
    const std::optional<std::string> text = ReadLayout(options.layout, reason);
    if (!text) {
        std::fprintf(errors, "kite: %s: %s\n", path, reason.c_str());
        return exitBadInput;
    }
    const LayoutParse parse = ParseCourseLayout(*text);
    if (!parse.layout) {
        std::fprintf(errors, "kite: %s: %s\n", path, parse.error->Text().c_str());
        return exitBadInput;
    }
    const CourseLayout& layout = *parse.layout;
    const game::CourseRow* course = game::FindCourse(layout.map, layout.distance);
    if (course == nullptr) {
        std::fprintf(errors, "kite: %s: the catalogue has no course \"%s\" on \"%s\"\n", path,
                     base::Printable(layout.distance).c_str(), base::Printable(layout.map).c_str());
        return exitBadInput;
    }
    const std::optional<content::WorldDescription> description = content::DescribeWorld(layout.map);
    // The ground as the game's scenes stand on it; what went wrong making it is the one line below.
    base::Log quiet;
    game::GameContent worlds;
    const content::World* world = description ? worlds.GetWorld(layout.map, quiet) : nullptr;
    if (world == nullptr) {
        std::fprintf(errors, "kite: the ground of \"%s\" cannot be generated\n", base::Printable(layout.map).c_str());
        return exitCannot;
    }
    const CaptureResult captured = CaptureLayout(layout, *world, description->bounds, *course->symbols);
    if (!captured.line) {
        std::fprintf(errors, "kite: %s: %s\n", path, captured.error->Text().c_str());
        return captured.sceneFailed ? exitCannot : exitBadInput;
    }
    std::fprintf(out, "%s\n", captured.line->c_str());
    for (const content::RuleFinding& finding : captured.brokenRules) {
        std::fprintf(errors, "kite: %s: breaks the rule \"%s\": %s\n", path, content::RuleName(finding.rule).c_str(),
                     finding.text.c_str());
    }
    return 0;
}

}  // namespace kite::app

// The capture-layout command: each course layout gives, line for line, the table the catalogue's source holds, and a
// layout that cannot be placed says which entry is wrong and why, and prints no line.
#include "app/capture_layout_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/captured_stream.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"
#include "game/state/catalogue.h"
#include "game/state/read_dist.h"

namespace kite::app {
namespace {

using G = game::GloballObj;

// The tests read the source tree at run time, so the path compiled in must exist on the machine
// that runs them.
const std::filesystem::path sourceDir = KITE_SOURCE_DIR;
const std::filesystem::path layoutDir = sourceDir / "src/game/state/layouts";

// Binary mode keeps carriage returns and other bytes as they are, which the exact comparisons
// need. A file that cannot be opened gives an empty string rather than an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The catalogue's line for a table as the tables' source holds it, between "GloballObj::NAME = {" and "};".
std::string SourceLine(const std::string& name) {
    const std::string source = ReadText(sourceDir / "src/game/state/course_tables.cpp");
    // The opening includes the equals sign and brace, so looking for dist2 does not stop at
    // dist2_0.
    const std::string opening = "const CourseTable GloballObj::" + name + " = {";
    const size_t begin = source.find(opening);
    if (begin == std::string::npos) {
        return "";
    }
    const size_t first = begin + opening.size();
    const size_t end = source.find("};\n", first);
    // With either marker missing the result is empty, so a renamed or reformatted table shows as a
    // mismatch in the comparing test.
    return end == std::string::npos ? "" : source.substr(first, end - first);
}

// The table in the catalogue, written as the capture script writes a course.
std::string CompiledLine(const game::CourseTable& table) {
    // The pieces are joined with nothing added between them, so any separator in the source's line
    // has to come from VectorPiece.
    std::string line;
    for (const base::Vector3& v : table) {
        line += game::ReadDist::VectorPiece(v);
    }
    return line;
}

// Holds the table's address, not a copy, because the test checks that the catalogue's course uses
// this very table. An address can also be taken before the table itself has been initialised.
struct Layout {
    const char* name;
    const game::CourseTable* table;
};

// Test names show the table's name rather than the bytes of the case.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

const Layout layouts[] = {
    {"dist2", &G::dist2},     {"dist3", &G::dist3},     {"dist2_0", &G::dist2_0}, {"dist2_1", &G::dist2_1},
    {"dist2_2", &G::dist2_2}, {"dist2_3", &G::dist2_3}, {"dist2_4", &G::dist2_4}, {"dist3_0", &G::dist3_0},
    {"dist3_1", &G::dist3_1}, {"dist3_2", &G::dist3_2}, {"dist3_3", &G::dist3_3}, {"dist3_4", &G::dist3_4},
    {"dist3_5", &G::dist3_5}, {"dist4_0", &G::dist4_0}, {"dist4_1", &G::dist4_1}, {"dist4_2", &G::dist4_2},
    {"dist4_3", &G::dist4_3}, {"dist4_4", &G::dist4_4}, {"dist4_5", &G::dist4_5},
};

// Each map's world, generated once per test process.
struct MapWorld {
    content::WorldDescription description;
    content::World world;
};

// The first request for a map leaves a null slot in the cache, which is filled before returning;
// later requests find it filled. Each world sits behind its own pointer, so a returned reference
// stays good while other maps are added.
const MapWorld& WorldOf(const std::string& map) {
    static std::map<std::string, std::unique_ptr<MapWorld>> cache;
    std::unique_ptr<MapWorld>& slot = cache[map];
    if (slot == nullptr) {
        content::WorldDescription description = *content::DescribeWorld(map);
        content::WorldResult generated = content::GenerateWorld(description);
        // The description is moved only now because generating the world still needed it.
        slot = std::make_unique<MapWorld>(MapWorld{std::move(description), std::move(*generated.world)});
    }
    return *slot;
}

class CaptureLayoutTest : public testing::TestWithParam<Layout> {};

// Follows one layout file through parsing, course lookup and placing, then compares the line with
// the source text. The ASSERT checks guard values that the next steps dereference; the EXPECT
// checks let the test go on and show more than one difference.
TEST_P(CaptureLayoutTest, LayoutGivesTheCataloguesLine) {
    const Layout& layout = GetParam();
    const LayoutParse parse = ParseCourseLayout(ReadText(layoutDir / (std::string(layout.name) + ".layout")));
    // The streamed text is evaluated only when the check fails, which is when an error is there to
    // read.
    ASSERT_TRUE(parse.layout.has_value()) << parse.error->Text();
    const game::CourseRow* course = game::FindCourse(parse.layout->map, parse.layout->distance);
    ASSERT_NE(course, nullptr);
    // Compares addresses, so a different table that happens to hold equal numbers does not pass.
    EXPECT_EQ(course->table, layout.table) << "the layout names another course";
    const MapWorld& map = WorldOf(parse.layout->map);
    const CaptureResult captured = CaptureLayout(*parse.layout, map.world, map.description.bounds, *course->symbols);
    ASSERT_TRUE(captured.line.has_value()) << captured.error->Text();
    // With the check after it this closes a triangle: the captured line and the compiled table
    // both equal the source text, and so agree with each other.
    EXPECT_EQ(*captured.line, SourceLine(layout.name));
    // What the source holds is what the game compiled.
    EXPECT_EQ(CompiledLine(*layout.table), SourceLine(layout.name));
}

// The table's name becomes the end of each test's name, so a single course can be picked with a
// filter. GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Courses, CaptureLayoutTest, testing::ValuesIn(layouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// The command itself, from the file to the printed line, for a twelve-entry and a seventeen-entry course.
TEST(CaptureLayoutCommandTest, PrintsTheLineOfALayoutFile) {
    // Positions 2 and 15 are dist2_0 and dist4_2. Inserting a row before them in the array would
    // change which courses run and upset the size check below.
    for (const Layout& layout : {layouts[2], layouts[15]}) {
        SCOPED_TRACE(layout.name);
        CapturedStream out;
        CapturedStream errors;
        const std::string file = (layoutDir / (std::string(layout.name) + ".layout")).string();
        EXPECT_EQ(RunCaptureLayout({file}, out.File(), errors.File()), 0);
        EXPECT_EQ(errors.Text(), "");
        // The command adds one line break to the line that CaptureLayout gives, and nothing else.
        EXPECT_EQ(out.Text(), SourceLine(layout.name) + "\n");
        // The name is compared as a std::string because comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(layout.table->size(), layout.name == std::string("dist2_0") ? 12u : 17u);
    }
}

// Layout files written for one test and removed after it.
class CaptureLayoutFileTest : public testing::Test {
protected:
    // The folder's name joins the running test's name and the process id, so tests run in parallel
    // processes do not write into each other's files.
    CaptureLayoutFileTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kite-capture-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    // Runs after a failed ASSERT as well, since that only returns from the test body.
    ~CaptureLayoutFileTest() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the command opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Study map's "Distance 2" with one line replaced: the line that starts with `entry` ("control 2 ", "finish ").
    static std::string Changed(const std::string& entry, const std::string& replacement) {
        // Works on a fresh copy of the text each time, so one case's change does not carry over to
        // the next.
        std::istringstream in(ReadText(layoutDir / "dist2.layout"));
        std::string text;
        for (std::string line; std::getline(in, line);) {
            // Searching backwards from position 0 is a test for "starts with". The space at the
            // end of the entry matters: "control 1" without it would also replace the line of
            // control 10. Replacing a line in place keeps the numbering, which the expected
            // messages rely on.
            text += (line.rfind(entry, 0) == 0 ? replacement : line) + "\n";
        }
        return text;
    }

    // The single line the command wrote on errors, which must name the file; nothing may reach out.
    std::string RunBad(const std::string& text, int expectedStatus = exitBadInput) {
        const std::string file = Write("bad.layout", text);
        CapturedStream out;
        CapturedStream errors;
        EXPECT_EQ(RunCaptureLayout({file}, out.File(), errors.File()), expectedStatus);
        EXPECT_EQ(out.Text(), "");
        std::string message = errors.Text();
        // Position 0 means that the message begins with the program's name and the file's path.
        EXPECT_EQ(message.rfind("kite: " + file + ": ", 0), 0u) << message;
        // The first line break must be the last character, which means exactly one line. An empty
        // message would pass this check alone, both sides being npos, but it fails the one above.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        return message;
    }

    std::filesystem::path dir;
};

TEST_F(CaptureLayoutFileTest, NamesTheEntryAndTheReasonForWhatTheMapCannotHold) {
    struct Case {
        std::string entry;
        std::string replacement;
        std::string message;
    };
    const Case cases[] = {
        {"control 2 ", "control 2 feature \"boulder 99\"",
         "line 7, control 2: no feature \"boulder 99\" on \"Study map\""},
        {"control 9 ", "control 9 feature \"knoll 12\"", "line 14, control 9: \"knoll 12\" already carries control 1"},
        {"finish ", "finish at 395 330", "line 16, finish: (395, 330) stands in water"},
    };
    // Each case runs the whole command, and RunBad has already checked the status, the empty
    // output and the single line by the time the reason is looked for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        const std::string message = RunBad(Changed(c.entry, c.replacement));
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// A course that breaks a course-setting rule still gets its line; the rule is said on errors.
TEST_F(CaptureLayoutFileTest, ACourseBreakingARuleIsToldSo) {
    // 26 m south of the last control, depression 1: the finish's circle runs into the control's.
    const std::string file = Write("near.layout", Changed("finish ", "finish at 159 300"));
    CapturedStream out;
    CapturedStream errors;
    // Status 0 separates a broken rule from a layout that cannot be placed, for which RunBad
    // expects exitBadInput.
    EXPECT_EQ(RunCaptureLayout({file}, out.File(), errors.File()), 0);
    const std::string line = out.Text();
    // The table's line must come out once, with the rule's text kept to the other stream.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    const std::string told = errors.Text();
    EXPECT_NE(told.find("kite: " + file +
                        ": breaks the rule \"finish clear\": the finish and the circle of control 10: centres 26.3 m, "
                        "41.2 m needed\n"),
              std::string::npos)
        << told;
}

// Calls the parser and the placing step directly, without the command, so the parse must succeed
// and the error must come from placing. Only the fixture's Changed is used; no layout file is
// written.
TEST_F(CaptureLayoutFileTest, PlacingChecksEveryEntryAgainstTheGround) {
    const MapWorld& map = WorldOf("Study map");
    // Taken once for all cases: they change places within this course, not its map or distance, so
    // the expected symbols stay the same.
    const game::CourseRow* course = game::FindCourse("Study map", "Distance 2");
    ASSERT_NE(course, nullptr);
    // A trunk inside the course area on ground of the map's heights, for a start that cannot stand there.
    const content::Tree* tree = nullptr;
    for (const content::Tree& t : map.world.trees) {
        const bool inHeights =
            t.position.y >= map.description.bounds.minY && t.position.y <= map.description.bounds.maxY;
        // The limits keep the tree away from the area's edges and the trunk wide enough, so that a
        // start at its centre should fail for the trunk and not for another reason.
        if (t.position.x > 100.0f && t.position.x < 450.0f && t.position.z > 100.0f && t.position.z < 350.0f &&
            t.trunkRadius > 0.2f && inHeights) {
            tree = &t;
            break;
        }
    }
    // If no generated tree qualifies the test stops here, before the pointer is used.
    ASSERT_NE(tree, nullptr);
    // The tree comes from the generated world, so its position is turned into text here;
    // std::to_string writes six decimals, far finer than the trunk's radius.
    const std::string atTree = "start at " + std::to_string(tree->position.x) + " " + std::to_string(tree->position.z);
    struct Case {
        std::string entry;
        std::string replacement;
        std::string message;
    };
    // With three numbers the middle one is a height. Heights 30 and 1 fail on opposite sides at
    // the same spot, so the ground there lies above 1 and below 28.5. The tree's start appears
    // twice because its coordinates stand between the two fixed parts of the message, and each
    // part is looked for separately.
    const Case cases[] = {
        {"control 1 ", "control 1 feature \"boulder 1\"",
         "line 6, control 1: \"boulder 1\" is a boulder, but the course's control 1 is a knoll"},
        {"control 3 ", "control 3 at 200 200", "line 8, control 3: no saddle within 3 m of (200, 200)"},
        {"start ", "start at 466.26 30 284.15", "line 4, start: height 30 is more than 1.5 m above the ground"},
        {"start ", "start at 466.26 1 284.15", "line 4, start: height 1 is below the ground"},
        {"finish ", "finish at 10 300", "line 16, finish: (10, 300) lies outside the map's course area"},
        {"finish ", "finish at 1000 300", "line 16, finish: (1000, 300) lies off the map"},
        {"start ", atTree, "line 4, start: "},
        {"start ", atTree, "stands in a tree's trunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        const LayoutParse parse = ParseCourseLayout(Changed(c.entry, c.replacement));
        ASSERT_TRUE(parse.layout.has_value()) << parse.error->Text();
        const CaptureResult captured =
            CaptureLayout(*parse.layout, map.world, map.description.bounds, *course->symbols);
        EXPECT_FALSE(captured.line.has_value());
        // Stops the case before the error is dereferenced, should placing have succeeded.
        ASSERT_TRUE(captured.error.has_value());
        EXPECT_NE(captured.error->Text().find(c.message), std::string::npos) << captured.error->Text();
    }
}

TEST_F(CaptureLayoutFileTest, ReadingStopsAtTheFirstFaultOfTheText) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string course = "course \"Study map\" \"Distance 2\"\n";
    // Many of these texts also lack a finish, yet only the earlier problem is reported, and
    // RunBad's one-line check holds the command to that. A missing start or finish carries no line
    // number, since no line can be pointed at.
    const Case cases[] = {
        {"start at 1 2\n", "line 1, start: the course line must come first"},
        {course + "start at 1 2\nstart at 3 4\n", "line 3, start: given twice"},
        {course + "start feature \"path junction 1\n", "line 2: a name's closing quote is missing"},
        {course + "start at 12 north\n", "line 2, start: expected \"at X Z\" or \"at X Y Z\" with numbers"},
        {course + "start nowhere\n", "line 2, start: expected a place"},
        {course + "start at 1 2 heading\n", "line 2, start: expected a number of degrees after \"heading\""},
        {course + "start at 1 2 3 4\n", "line 2, start: unexpected \"4\" at the end of the line"},
        {course + "start at 1 2\ncontrol 2 at 3 4\n",
         "line 3, control 2: controls are numbered in course order from 1; expected control 1"},
        {course + "start at 1 2\nrunner beside 5\n", "line 3, runner: expected \"behind METRES\" or \"offset DX DZ\""},
        {course + "start at 1 2\nflag at 3 4\n", "line 3, flag: unknown entry"},
        {course + "start at 1 2\ncontrol 1 at 3 4\n", "finish: missing"},
        {course + "control 1 at 3 4\nfinish at 5 6\n", "start: missing"},
        {"# nothing but a comment\n\n", "the layout names no course"},
        {"course \"Study map\"\n", "line 1, course: expected course \"MAP\" \"DISTANCE\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = RunBad(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(CaptureLayoutFileTest, ACourseTheCatalogueLacksOrTheWrongNumberOfControlsIsRefused) {
    // Only the course line changes here; the places after it stay valid, so the refusal has to
    // come from the lookup.
    const std::string unknown = RunBad(Changed("course ", "course \"Study map\" \"Distance 9\""));
    EXPECT_NE(unknown.find("the catalogue has no course \"Distance 9\" on \"Study map\""), std::string::npos)
        << unknown;
    // This course does exist, so the lookup succeeds and the ten controls left in the file are
    // what does not fit its five.
    const std::string beginner = RunBad(Changed("course ", "course \"Study map\" \"For beginer\""));
    EXPECT_NE(beginner.find("the course has 5 controls, the layout 10"), std::string::npos) << beginner;
}

TEST_F(CaptureLayoutFileTest, AFileThatCannotBeReadOrIsTooLargeIsRefused) {
    CapturedStream out;
    CapturedStream errors;
    // The path lies in the fixture's own new folder, where nothing has been written yet, so it
    // cannot exist by accident.
    const std::string missing = (dir / "missing.layout").string();
    EXPECT_EQ(RunCaptureLayout({missing}, out.File(), errors.File()), exitBadInput);
    EXPECT_EQ(errors.Text(), "kite: " + missing + ": cannot read it\n");
    EXPECT_EQ(out.Text(), "");
    // One byte over the limit. The text is a single long comment, so without the size check the
    // message would be that no course is named.
    const std::string large = RunBad(std::string(captureLayoutMaxBytes + 1, '#'));
    EXPECT_NE(large.find("it is too large for a course layout"), std::string::npos) << large;
    // An empty file can be read and is within the limit, so it gets as far as the parser and fails
    // there.
    const std::string empty = RunBad("");
    EXPECT_NE(empty.find("the layout names no course"), std::string::npos) << empty;
}

TEST_F(CaptureLayoutFileTest, AFolderIsRefusedWithOneLine) {
    CapturedStream out;
    CapturedStream errors;
    // The fixture's folder serves as the argument, and the command is called directly because
    // RunBad would write a file and pass that.
    EXPECT_EQ(RunCaptureLayout({dir.string()}, out.File(), errors.File()), exitBadInput);
    EXPECT_EQ(errors.Text(), "kite: " + dir.string() + ": it is a folder, not a course layout\n");
    EXPECT_EQ(out.Text(), "");
}

// Whatever the file holds reaches the terminal escaped, whole, on one line.
TEST_F(CaptureLayoutFileTest, TheFilesBytesArePrintedEscaped) {
    struct Case {
        // A std::string and not a char pointer, because one of the texts holds a null byte in its
        // middle.
        std::string text;
        std::string message;
    };
    using namespace std::string_literals;
    const std::string course = "course \"Study map\" \"Distance 2\"\n";
    // The doubled backslashes expect the escape as visible characters: the single byte 0x1b must
    // come out as the four characters \x1b. The s suffix on the text with \0 keeps its full
    // length; as a plain literal it would end after "Study".
    const Case cases[] = {
        {course + "\x1b]0;owned\x07 at 1 2\n", "line 2, \\x1b]0;owned\\x07: unknown entry"},
        {course + "start at 1 2 \x1b[2J\n", "unexpected \"\\x1b[2J\" at the end of the line"},
        {"course \"Study\0map\" \"Distance 2\"\nstart at 1 2\ncontrol 1 at 3 4\nfinish at 5 6\n"s,
         "the catalogue has no course \"Distance 2\" on \"Study\\x00map\""},
        {course + "start at 1 2\ncontrol 1 feature \"knoll\r\n", "a name's closing quote is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string message = RunBad(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // Finding the escaped form does not rule out a raw byte elsewhere in the message, so that
        // is checked on its own.
        EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    }
}

// Parses the same text with and without the three bytes EF BB BF in front and expects the same
// course from both.
TEST(CaptureLayoutParseTest, AByteOrderMarkIsSkipped) {
    const std::string text = ReadText(layoutDir / "dist2.layout");
    const LayoutParse plain = ParseCourseLayout(text);
    const LayoutParse marked = ParseCourseLayout("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(plain.layout.has_value());
    // If the mark were taken as part of the first word, the course line would not be recognised
    // and this would fail with the parser's message.
    ASSERT_TRUE(marked.layout.has_value()) << marked.error->Text();
    EXPECT_EQ(marked.layout->map, plain.layout->map);
    EXPECT_EQ(marked.layout->distance, plain.layout->distance);
    // Only the number of controls is compared, not their places.
    EXPECT_EQ(marked.layout->controls.size(), plain.layout->controls.size());
}

}  // namespace
}  // namespace kite::app

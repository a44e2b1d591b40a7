// The kite command as a player or a script runs it: a real process per case, its exit status and what it printed.
// Every usage error exits 2 with one line, every other failure non-zero with one line, and nothing ends in an abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace kite::app {
namespace {

namespace fs = std::filesystem;

// What one finished process left behind. The status stays -1 when no process could be started or
// waited for, which matches no status a case expects.
struct Ran {
    int status = -1;
    std::string out;
    std::string errors;
};

// Reads the bytes as they are, with no newline translation. A file that cannot be opened gives
// empty text, the same as a command that printed nothing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a new folder that is both the working directory of the commands it runs and the
// parent of their home. A relative output such as "x.png" therefore lands inside it and goes away
// with it.
class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kite-command-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the pattern
        // holds the real folder name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The player's own data folder, as the environment names it: no case may touch it.
        fs::create_directories(Home());
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a clean-up that fails cannot end a
        // test with an exception.
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    fs::path Home() const { return folder_ / "home"; }
    fs::path PlayersStore() const { return Home() / ".local" / "share" / "kite" / "prefs.sqlite3"; }

    // Runs kite with the arguments in the test's folder, with that folder as its home.
    Ran Kite(const std::vector<std::string>& arguments) const {
        // Both files are reused by every run in a test. They are truncated when opened, and their
        // text is copied into the result before the next run can overwrite it.
        const fs::path outFile = folder_ / "stdout";
        const fs::path errorFile = folder_ / "stderr";
        const pid_t child = fork();
        // From here the child must end in execv or _exit. Returning would carry on with the tests
        // in a second process, and exit() would flush test output buffered before the fork a
        // second time.
        if (child == 0) {
            const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || errors < 0 || dup2(out, 1) < 0 || dup2(errors, 2) < 0 || chdir(folder_.c_str()) != 0) {
                // 120 marks a failed redirection or directory change and 121 a failed execv. No
                // case expects either, so a broken set-up does not pass for an answer from kite.
                _exit(120);
            }
            // Changed in the child only, so the test process keeps its own environment. An
            // inherited XDG_DATA_HOME has to go because, by the XDG convention, it takes
            // precedence over the .local/share below HOME. SDL's offscreen driver needs no
            // display.
            setenv("HOME", Home().c_str(), 1);
            unsetenv("XDG_DATA_HOME");
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::vector<char*> argv;
            std::string program = KITE_BINARY;
            argv.push_back(program.data());
            // execv wants pointers to writable characters, which the const arguments cannot give.
            // The copies are complete before the first pointer is taken and are not changed
            // afterwards, so the pointers stay valid.
            std::vector<std::string> copies = arguments;
            for (std::string& argument : copies) {
                argv.push_back(argument.data());
            }
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(121);
        }
        Ran ran;
        int status = 0;
        // A failed fork gives -1, and waitpid would take that to mean any child, hence the check
        // before it. Waiting also makes sure the output is complete before it is read below.
        if (child > 0 && waitpid(child, &status, 0) == child) {
            // A process killed by a signal counts as 128 plus the signal's number, as shells have
            // it. An abort, signal 6 on Linux, becomes 134 and cannot be mistaken for the 1 or 2
            // of an orderly failure.
            ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ran.out = ReadAll(outFile);
        ran.errors = ReadAll(errorFile);
        return ran;
    }

    fs::path folder_;
};

// Names a case in the test trace. The brackets keep an empty argument visible and one with spaces
// whole, as in "kite [--data-dir] [] [shot]".
std::string Joined(const std::vector<std::string>& arguments) {
    std::string text = "kite";
    for (const std::string& argument : arguments) {
        text += " [" + argument + "]";
    }
    return text;
}

// The value a store file holds under a key, as text; empty when the file or the key is missing.
std::string StoredText(const fs::path& file, const char* key) {
    if (!fs::exists(file)) {
        return "";
    }
    sqlite3* database = nullptr;
    std::string value;
    // Opened read only, so that looking for a value can neither create a store nor change one.
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // SQLite never finds a text equal to a blob, so the key is cast to the blob type before it
        // is compared. The value is cast the other way, to be read as text.
        if (sqlite3_prepare_v2(database, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = CAST(?1 AS BLOB)", -1,
                               &statement, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes SQLite keep the pointer instead of copying the key. That holds
            // here because the statement is finalized before the caller's key can go away.
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
            // A row may hold NULL, for which the column text is a null pointer, and a string must
            // not be built from that.
            if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
                // The text belongs to the statement and is gone once that is finalized, so it is
                // copied first.
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        // Also reached when the statement could not be prepared, since finalizing a null statement
        // does nothing. It must come before the close, which refuses while a statement is still
        // open.
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, because SQLite usually hands back a handle even then.
    sqlite3_close(database);
    return value;
}

TEST_F(CommandLineTest, EveryFailureExitsNonZeroWithOneLine) {
    // Must exist before the capture-layout case runs, which is to meet a folder where it wants a
    // file.
    fs::create_directories(folder_ / "layouts");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        // Part of the line.
        std::string says;
    };
    // 304 characters with its ending, more than the 255 bytes that common Linux file systems allow
    // for one name.
    const std::string longName = std::string(300, 'm') + ".png";
    // The last case shows the order of the checks: the fresh home holds no run 1, yet the answer
    // is the missing folder with status 1, not the unknown run with status 2.
    const std::vector<Case> cases = {
        // The command line itself.
        {{"--frames", "abc"}, 2, "--frames"},
        {{"--bogus"}, 2, "--bogus"},
        {{"no-such-command"}, 2, "no-such-command"},
        {{"shot"}, 2, "--output is required"},
        {{"shot", "--scene", "menu", "--frames", "abc", "-o", "x.png"}, 2, "--frames"},
        {{"export-map", "--map", "Study map"}, 2, "--dist is required"},
        {{"--data-dir", "", "shot", "--scene", "menu", "-o", "x.png"}, 2, "--data-dir"},
        {{"shot", "--scene", "menu", "--size", "8193x100", "-o", "x.png"}, 2, "1 to 8192 pixels"},
        // What the options name.
        {{"shot", "--scene", "world-view", "--world", "Moon", "-o", "x.png"}, 2, "no world named \"Moon\""},
        {{"shot", "--scene", "world-view", "--world", "Study map", "--sky", "Plaid", "-o", "x.png"},
         2,
         "no sky named \"Plaid\""},
        {{"shot", "--scene", "world-view", "--world", "Study map", "--anchor", "999", "-o", "x.png"},
         2,
         "no position 999"},
        {{"shot", "--scene", "world-view", "--world", "Study map", "--anchor", "-1", "-o", "x.png"},
         2,
         "no position -1"},
        // A world without catalogue positions says so rather than count them to 2^64 - 1.
        {{"shot", "--scene", "world-view", "--world", "Three hills", "-o", "x.png"},
         2,
         "\"Three hills\" has no positions; there is no position 0"},
        {{"shot", "--scene", "world-view", "--world", "Study map", "--view-distance", "nan", "-o", "x.png"},
         2,
         "view distance"},
        {{"shot", "--scene", "world-view", "--world", "Study map", "--view-distance", "1e30", "-o", "x.png"},
         2,
         "view distance"},
        {{"shot", "--scene", "world-view", "--world", "Demonstrate", "--feature", "99999", "-o", "x.png"},
         2,
         "there is no feature 99999"},
        {{"sim", "--map", "Study map", "--dist", "For beginer", "--frame-time", "1e-6"}, 2, "frame time"},
        {{"capture-layout", (folder_ / "layouts").string()}, 2, "it is a folder"},
        {{"sim", "--map", "Study map", "--dist", "For beginer", "--store"}, 2, "give --data-dir"},
        {{"export-run", "-o", "x.png"}, 2, "--run is required"},
        {{"export-run", "--run", "1"}, 2, "nothing to write"},
        {{"--data-dir", (folder_ / "no runs").string(), "export-run", "--run", "7", "-o", "x.png"}, 2, "no run 7"},
        // Files that cannot be written, found out before any work.
        {{"export-map", "--map", "Study map", "--dist", "For beginer", "-o", longName}, 1, "the name is too long"},
        {{"export-map", "--map", "Study map", "--dist", "For beginer", "-o", "missing/map.png"}, 1, "no such folder"},
        {{"export-symbol", "3", "-o", folder_.string()}, 1, "it is a folder"},
        {{"shot", "--scene", "menu", "-o", "missing/menu.png"}, 1, "no such folder"},
        {{"export-run", "--run", "1", "--gpx", "missing/run.gpx"}, 1, "no such folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const Ran ran = Kite(c.arguments);
        EXPECT_EQ(ran.status, c.status) << ran.errors;
        // Counting line ends catches both a message that runs over several lines and one that
        // lacks its final newline.
        EXPECT_EQ(std::count(ran.errors.begin(), ran.errors.end(), '\n'), 1) << ran.errors;
        EXPECT_NE(ran.errors.find(c.says), std::string::npos) << ran.errors;
        EXPECT_EQ(ran.out, "");
    }
    // SetUp makes the home folder but nothing in it, so a .local there can only come from one of
    // the commands. One look after the loop covers all the cases.
    EXPECT_FALSE(fs::exists(Home() / ".local")) << "a failed command touched the player's data folder";
}

// Help for a subcommand must work without the options it otherwise requires: a bare "shot" is
// refused for its missing --output, while "shot --help" exits 0.
TEST_F(CommandLineTest, HelpAndTheVersionAreNoFailure) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--help"}, {"--version"}, {"shot", "--help"}, {"sim", "--help"}}) {
        SCOPED_TRACE(Joined(arguments));
        const Ran ran = Kite(arguments);
        EXPECT_EQ(ran.status, 0) << ran.errors;
        EXPECT_NE(ran.out, "");
    }
}

// A shot whose picture cannot be written changes nothing: the course it would set up is not stored.
TEST_F(CommandLineTest, AShotThatCannotBeWrittenStoresNothing) {
    const fs::path data = folder_ / "data";
    const Ran ran = Kite(
        {"--data-dir", data.string(), "shot", "--map", "Riverside", "--dist", "Distance 5", "-o", "missing/shot.png"});
    EXPECT_EQ(ran.status, 1) << ran.errors;
    EXPECT_NE(ran.errors.find("no such folder"), std::string::npos) << ran.errors;
    // A missing store and a store without this key both read as empty, so the command may open its
    // store as long as it leaves no course in it.
    EXPECT_EQ(StoredText(data / "prefs.sqlite3", "Map"), "");
}

// A posed screen sets what its picture shows (the joystick) in memory only, never in the player's store.
TEST_F(CommandLineTest, APosedSceneLeavesTheStoreAsItWas) {
    const fs::path data = folder_ / "data";
    const Ran ran =
        Kite({"--data-dir", data.string(), "shot", "--scene", "Study map (joystick)", "--frames", "1", "-o", "j.png"});
    EXPECT_EQ(ran.status, 0) << ran.errors;
    // Checked before the store, because a shot that failed early would leave the store just as
    // empty and prove nothing.
    EXPECT_TRUE(fs::is_regular_file(folder_ / "j.png"));
    EXPECT_EQ(StoredText(data / "prefs.sqlite3", "Control"), "");
}

}  // namespace
}  // namespace kite::app

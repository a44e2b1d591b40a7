/*
 * Checks that a LogFile opened on a base::Log copies each line written to that log into kite.log
 * in the given directory. Opening moves an earlier kite.log to kite.log.old, and destroying the
 * LogFile ends the copying while the log itself lives on. A failed open returns null and puts the
 * reason in the error string.
 */
#include "platform/sdl/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kite::platform {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        // Named after the running test, so tests run in parallel do not share a directory. It is
        // removed beforehand too, in case an earlier run was cut short.
        dir = std::filesystem::temp_directory_path() /
              ("kite_log_file_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    ~LogFileTest() override { std::filesystem::remove_all(dir); }

    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    base::Log log;
};

TEST_F(LogFileTest, EveryLineReachesTheFileAsItIsWritten) {
    std::string error;
    // Neither dir nor nested exists yet, so Open has to create both.
    const std::unique_ptr<LogFile> file = LogFile::Open(log, dir / "nested", error);
    ASSERT_NE(file, nullptr) << error;
    log.Write("first");
    // Already on disk, before the file is closed: a crash would not lose it.
    EXPECT_EQ(Contents(file->Path()), "first\n");
    log.Write("second");
    EXPECT_EQ(Contents(file->Path()), "first\nsecond\n");
}

TEST_F(LogFileTest, ThePreviousRunsLogIsKeptOnce) {
    std::string error;
    // Each pass closes its file before the next opens. Run 2 moves run 1 aside, and run 3 moves
    // run 2 over it, so run 1 is gone at the end.
    for (const char* run : {"run 1", "run 2", "run 3"}) {
        const std::unique_ptr<LogFile> file = LogFile::Open(log, dir, error);
        ASSERT_NE(file, nullptr) << error;
        log.Write(run);
    }
    EXPECT_EQ(Contents(dir / "kite.log"), "run 3\n");
    EXPECT_EQ(Contents(dir / "kite.log.old"), "run 2\n");
}

TEST_F(LogFileTest, ClosingTheFileStopsWritingIt) {
    std::string error;
    std::filesystem::path path;
    {
        const std::unique_ptr<LogFile> file = LogFile::Open(log, dir, error);
        ASSERT_NE(file, nullptr) << error;
        // Copied out, because the LogFile is destroyed at the end of this block.
        path = file->Path();
    }
    log.Write("after");
    EXPECT_EQ(Contents(path), "");
}

TEST_F(LogFileTest, AnUnwritablePlaceGivesAReason) {
    std::filesystem::create_directories(dir);
    // A file where the directory should be.
    std::ofstream(dir / "blocked") << "x";
    std::string error;
    EXPECT_EQ(LogFile::Open(log, dir / "blocked", error), nullptr);
    EXPECT_NE(error.find("blocked"), std::string::npos);
}

}  // namespace
}  // namespace kite::platform

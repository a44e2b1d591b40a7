/*
 * Checks that a target file keeps its old bytes until a write is committed, and that an abandoned
 * or failed write leaves neither a changed target nor a stray file beside it. Each test gets its
 * own temporary folder, fills it through the standard library, drives OutputFile and then reads
 * the folder back from disk. The order open, Write, Commit matters, and the destructor is what
 * ends a write that was not committed.
 */
#include "base/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kite::base {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
        // writable string, and folder_ is taken from it only after the call succeeded.
        std::string pattern = (fs::temp_directory_path() / "kite-output-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before Put returns.
    static void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    // The names in the folder: a temporary file left behind would show here.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
};

TEST_F(OutputFileTest, ChecksTheFileBeforeAnythingIsMade) {
    Put(folder_ / "a file", "kept");
    fs::create_directory(folder_ / "a folder");
    struct Case {
        fs::path file;
        // Part of the reason; empty when the file can be written.
        std::string says;
    };
    const Case cases[] = {
        {folder_ / "new.png", ""},
        {folder_ / "a file", ""},
        {"", "no file name given"},
        {folder_ / "missing" / "new.png", "no such folder"},
        {folder_ / "a folder", "it is a folder"},
        {folder_ / "a folder" / "", "it is a folder"},
        {folder_ / "a file" / "new.png", "a part of the path is not a folder"},
        {folder_ / (std::string(300, 'n') + ".png"), "the name is too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::optional<std::string> reason = OutputFile::CheckWritable(c.file);
        if (c.says.empty()) {
            // The streamed *reason is evaluated only when the expectation fails, which is exactly
            // when there is a value to read.
            EXPECT_FALSE(reason.has_value()) << *reason;
            continue;
        }
        ASSERT_TRUE(reason.has_value());
        EXPECT_NE(reason->find(c.says), std::string::npos) << *reason;
        EXPECT_EQ(reason->find('\n'), std::string::npos) << *reason;
    }
    EXPECT_EQ(Read(folder_ / "a file"), "kept");
    // The two names are those made above, so approving new.png must not have created it.
    EXPECT_EQ(Names().size(), 2u) << "the check left a file behind";
}

TEST_F(OutputFileTest, TheFileChangesOnlyWhenEverythingIsWritten) {
    const fs::path file = folder_ / "picture.png";
    Put(file, "old");
    {
        OutputFile out(file);
        ASSERT_FALSE(out.Failed()) << out.Error();
        EXPECT_TRUE(out.Write("new ", 4));
        EXPECT_TRUE(out.Write("bytes", 5));
        EXPECT_EQ(Read(file), "old");
        EXPECT_TRUE(out.Commit()) << out.Error();
    }
    EXPECT_EQ(Read(file), "new bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.png"});
    // Given up before the end, the writing leaves the file as it was and nothing beside it.
    {
        // No Commit is called, so leaving the block has to discard the four bytes.
        OutputFile out(file);
        EXPECT_TRUE(out.Write("half", 4));
    }
    EXPECT_EQ(Read(file), "new bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"picture.png"});
}

TEST_F(OutputFileTest, AWriteThatFindsNoRoomLeavesTheOldFile) {
    // The child ignores SIGXFSZ, so a write past 4096 bytes returns an error instead of killing
    // the process. Exit code 0 means the failure was reported. The inner block destroys the
    // OutputFile before _Exit, which runs no destructors and would skip that cleanup.
    const fs::path file = folder_ / "map.png";
    Put(file, "the old picture");
    // In a child: the limit on file sizes stands in for a full disk, and must not reach the other tests.
    EXPECT_EXIT(
        {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {};
            limit.rlim_cur = limit.rlim_max = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            bool written = false;
            {
                OutputFile out(file);
                const std::string block(1024, 'x');
                written = !out.Failed();
                for (int index = 0; index < 64 && written; ++index) {
                    // 64 blocks of 1024 bytes make 65536, sixteen times the limit; if the error
                    // surfaces only at Commit, that also clears written.
                    written = out.Write(block.data(), block.size());
                }
                written = written && out.Commit();
                std::fprintf(stderr, "written %d: %s\n", written, out.Error().c_str());
            }
            std::_Exit(written ? 1 : 0);
        },
        testing::ExitedWithCode(0), "written 0: cannot write");
    EXPECT_EQ(Read(file), "the old picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"map.png"});
}

}  // namespace
}  // namespace kite::base

/*
 * Writes pictures as PNG files and reads them back, comparing pixels where the format can keep
 * them. Failures come back as false or an empty optional, with the reason in the string passed in,
 * and the tests check both. The last test runs a write in a child process with a small file size
 * limit; SIGXFSZ is ignored there, so the write returns an error instead of the signal ending the
 * process. The parent then checks what is left in the folder.
 */
#include "engine/render/gles3/png_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kite::engine::gles3 {
namespace {

std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

TEST(PngFileTest, PicturesComeBackAsTheyWereWritten) {
    Picture picture;
    picture.width = 3;
    picture.height = 2;
    picture.rgba = {255, 0,   0,   255, 0,  255, 0,   255, 0,   0,   255, 255,
                    255, 255, 255, 128, 10, 20,  200, 64,  100, 100, 100, 0};
    const std::filesystem::path path = TempFile("kite_png_file_test.png");
    std::string error;
    ASSERT_TRUE(PngFile::Write(picture, path, error)) << error;
    const std::optional<Picture> read = PngFile::Read(path, error);
    // Removed before the checks, so a failed read leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read.has_value()) << error;
    ASSERT_EQ(read->width, 3);
    ASSERT_EQ(read->height, 2);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const int alpha = picture.rgba[i + 3];
        EXPECT_EQ(read->rgba[i + 3], alpha) << "pixel " << i / 4;
        // Multiplying by an alpha of 0 turns every colour into black, so there is nothing left to
        // compare.
        if (alpha == 0) {
            continue;
        }
        // Stored premultiplied, so a faint pixel keeps its colour only to within the rounding of its alpha.
        const int tolerance = 255 / alpha + 1;
        // Alpha 64 allows a difference of 255 / 64 + 1 = 4. A channel of 10 is stored as 10 * 64 /
        // 255, about 3, and comes back as 3 * 255 / 64, about 12.
        for (size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(read->rgba[i + c], picture.rgba[i + c], tolerance) << "pixel " << i / 4 << " channel " << c;
        }
    }
}

TEST(PngFileTest, FailuresSayWhy) {
    std::string error;
    Picture empty;
    EXPECT_FALSE(PngFile::Write(empty, TempFile("kite_png_file_empty.png"), error));
    EXPECT_FALSE(error.empty());

    Picture mismatched;
    mismatched.width = 4;
    mismatched.height = 4;
    // Four by four pixels need 64 bytes, so the size and the data disagree.
    mismatched.rgba.resize(10);
    // Cleared before each attempt, or the message of the one before would satisfy the check.
    error.clear();
    EXPECT_FALSE(PngFile::Write(mismatched, TempFile("kite_png_file_mismatched.png"), error));
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(PngFile::Read(TempFile("kite_png_file_missing.png"), error).has_value());
    EXPECT_NE(error.find("kite_png_file_missing.png"), std::string::npos);

    Picture fine;
    fine.width = 1;
    fine.height = 1;
    fine.rgba = {1, 2, 3, 255};
    error.clear();
    // The folder does not exist and Write is not expected to make it; the message must name the
    // file.
    EXPECT_FALSE(PngFile::Write(fine, TempFile("kite_no_such_dir") / "x.png", error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

// A picture that does not fit on the disk leaves the picture that was there whole, and no part of the new one.
TEST(PngFileTest, AWriteThatFindsNoRoomLeavesTheOldPicture) {
    // mkdtemp writes the real name over the six X's, so the string must be writable and is read as
    // the path afterwards. A folder of its own lets the listing at the end be exact.
    std::string pattern = (std::filesystem::temp_directory_path() / "kite-png-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path path = folder / "shot.png";
    Picture small;
    small.width = 2;
    small.height = 2;
    small.rgba.assign(16, 200);
    std::string error;
    ASSERT_TRUE(PngFile::Write(small, path, error)) << error;
    const std::uintmax_t size = std::filesystem::file_size(path);

    // In a child: the limit on file sizes stands in for a full disk, and must not reach the other tests.
    EXPECT_EXIT(
        {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {};
            limit.rlim_cur = limit.rlim_max = 8192;
            setrlimit(RLIMIT_FSIZE, &limit);
            // Noise does not compress: the picture takes far more than the limit.
            Picture big;
            big.width = 256;
            big.height = 256;
            big.rgba.resize(256 * 256 * 4);
            uint32_t state = 12345;
            for (uint8_t& byte : big.rgba) {
                // The multiplication wraps at 32 bits, and the fixed start gives the same noise on
                // every run. The picture holds 262144 bytes against a limit of 8192.
                state = state * 1664525u + 1013904223u;
                // The top byte is taken because the low bits of such a generator repeat after a
                // few steps.
                byte = static_cast<uint8_t>(state >> 24);
            }
            std::string reason;
            const bool written = PngFile::Write(big, path, reason);
            std::fprintf(stderr, "written %d: %s\n", written, reason.c_str());
            std::_Exit(written ? 1 : 0);
        },
        testing::ExitedWithCode(0), "written 0: cannot write");
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_TRUE(PngFile::Read(path, error).has_value()) << error;
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A half-written temporary file would show up here as a second name.
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kite::engine::gles3

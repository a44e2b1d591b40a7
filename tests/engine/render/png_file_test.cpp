#include "engine/render/gles3/png_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    std::filesystem::remove(path);
    ASSERT_TRUE(read.has_value()) << error;
    ASSERT_EQ(read->width, 3);
    ASSERT_EQ(read->height, 2);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const int alpha = picture.rgba[i + 3];
        EXPECT_EQ(read->rgba[i + 3], alpha) << "pixel " << i / 4;
        if (alpha == 0) {
            continue;
        }
        // Stored premultiplied, so a faint pixel keeps its colour only to within the rounding of its alpha.
        const int tolerance = 255 / alpha + 1;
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
    mismatched.rgba.resize(10);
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
    EXPECT_FALSE(PngFile::Write(fine, TempFile("kite_no_such_dir") / "x.png", error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

}  // namespace
}  // namespace kite::engine::gles3

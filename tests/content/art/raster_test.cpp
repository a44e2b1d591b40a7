/*
 * Tests the way a picture goes from cairo to a PNG file and back. Pixels set on a Canvas are read
 * out as a Raster with straight alpha, and rasters filled by hand go through WritePng and ReadPng.
 * Each failing write or read must give a reason, and a write that fails midway must not disturb a
 * file already in place. The tests share no state: their temporary paths carry the test's name and
 * the process id.
 */
#include "content/art/raster.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/canvas.h"

namespace kite::content {
namespace {

// Paints one pixel with the SOURCE operator so that its value is exactly what is asked, alpha included.
void SetPixel(Canvas& canvas, int x, int y, double r, double g, double b, double a) {
    // The operator and the source colour belong to the context, so save and restore keep them from
    // reaching whatever is drawn next.
    cairo_t* c = canvas.Context();
    cairo_save(c);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(c, r, g, b, a);
    // Whole-number corners make the rectangle cover exactly one pixel, so antialiasing spills
    // nothing onto its neighbours.
    cairo_rectangle(c, x, y, 1, 1);
    cairo_fill(c);
    cairo_restore(c);
}

std::string Rgba(const Raster& raster, int x, int y) {
    const uint8_t* p = raster.Pixel(x, y);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

// Only builds a path and creates nothing; a test that writes there removes the file itself. It
// must be called while a test runs, since current_test_info() is null outside one.
std::filesystem::path TempFile(const std::string& name) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("kite-raster-" + std::string(info->name()) + "-" + std::to_string(::getpid()) + "-" + name);
}

TEST(Raster, ChannelsComeOutStraightInRgbaOrderWithRowsFromTheTop) {
    Canvas canvas(3, 2);
    // Fractions of 255 land on whole byte values, so the comparison below can be exact.
    SetPixel(canvas, 0, 0, 10.0 / 255.0, 20.0 / 255.0, 30.0 / 255.0, 1.0);
    SetPixel(canvas, 1, 0, 1.0, 0.0, 0.0, 1.0);
    // Half-transparent white is stored premultiplied as grey; straight it must be white again.
    SetPixel(canvas, 2, 0, 1.0, 1.0, 1.0, 0.5);
    SetPixel(canvas, 0, 1, 0.0, 0.0, 1.0, 1.0);
    const Raster raster = canvas.ToRaster();
    ASSERT_EQ(raster.width, 3);
    ASSERT_EQ(raster.height, 2);
    // 24 bytes: the rows follow each other without padding.
    ASSERT_EQ(raster.rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(Rgba(raster, 0, 0), "10,20,30,255");
    EXPECT_EQ(Rgba(raster, 1, 0), "255,0,0,255");
    EXPECT_EQ(Rgba(raster, 2, 0), "255,255,255,128");
    EXPECT_EQ(Rgba(raster, 0, 1), "0,0,255,255");
    // Untouched pixels are fully transparent.
    EXPECT_EQ(Rgba(raster, 1, 1), "0,0,0,0");
}

TEST(Raster, PngKeepsOpaquePixelsExactlyAndTranslucentOnesWithinRounding) {
    Raster raster;
    raster.width = 2;
    raster.height = 2;
    // Row by row: opaque (0,0), fully clear (1,0), translucent (0,1) and nearly black (1,1), whose
    // 1, 2, 3 would show a swapped channel or a lost low bit.
    raster.rgba = {200, 100, 50, 255, 0, 0, 0, 0, 255, 128, 0, 64, 1, 2, 3, 255};
    const std::filesystem::path file = TempFile("roundtrip.png");
    ASSERT_TRUE(WritePng(raster, file.string()));

    std::string error;
    const std::optional<Raster> read = ReadPng(file.string(), error);
    // Removed before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(read.has_value()) << error;
    const Raster& back = *read;

    ASSERT_EQ(back.width, 2);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(Rgba(back, 0, 0), "200,100,50,255");
    EXPECT_EQ(Rgba(back, 1, 0), "0,0,0,0");
    EXPECT_EQ(Rgba(back, 1, 1), "1,2,3,255");
    const uint8_t* translucent = back.Pixel(0, 1);
    EXPECT_EQ(translucent[3], 64) << Rgba(back, 0, 1);
    // At alpha 64 a premultiplied channel has steps of 255/64, about 4, so rounding may move the
    // straight value by 2. For example 128 becomes 32.1, is kept as 32 and comes back as 127.5.
    EXPECT_NEAR(translucent[0], 255, 2) << Rgba(back, 0, 1);
    EXPECT_NEAR(translucent[1], 128, 2) << Rgba(back, 0, 1);
    EXPECT_EQ(translucent[2], 0) << Rgba(back, 0, 1);
}

TEST(Raster, PngFailuresSayWhy) {
    Raster raster;
    raster.width = 1;
    raster.height = 1;
    raster.rgba = {0, 0, 0, 255};
    // The folder "missing" is never created, so the file cannot be opened.
    const std::filesystem::path file = TempFile("missing") / "symbol.png";
    std::string error;
    EXPECT_FALSE(WritePng(raster, file.string(), error));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_NE(error.find("symbol.png"), std::string::npos) << error;

    Raster empty;
    // Cleared before each attempt, or the text of the previous failure would satisfy the check
    // that follows.
    error.clear();
    EXPECT_FALSE(WritePng(empty, TempFile("empty.png").string(), error));
    EXPECT_FALSE(error.empty());
    Raster mismatched;
    mismatched.width = 4;
    mismatched.height = 4;
    // A 4 by 4 picture needs 64 bytes; with 10 the writer must refuse rather than read past the
    // end.
    mismatched.rgba.resize(10);
    error.clear();
    EXPECT_FALSE(WritePng(mismatched, TempFile("mismatched.png").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(TempFile("mismatched.png")));

    error.clear();
    EXPECT_FALSE(ReadPng(TempFile("absent.png").string(), error).has_value());
    EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

// A picture that does not fit on the disk leaves the picture that was there whole, and no part of the new one.
TEST(Raster, APngThatFindsNoRoomLeavesTheOldPicture) {
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // folder's real name. A folder of its own lets the listing at the end show every leftover.
    std::string pattern = (std::filesystem::temp_directory_path() / "kite-png-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string file = (folder / "shot.png").string();
    Raster small;
    small.width = 2;
    small.height = 2;
    small.rgba.assign(16, 200);
    std::string error;
    ASSERT_TRUE(WritePng(small, file, error)) << error;
    const std::uintmax_t size = std::filesystem::file_size(file);

    // In a child: the limit on file sizes stands in for a full disk, and must not reach the other tests.
    EXPECT_EXIT(
        {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {};
            limit.rlim_cur = limit.rlim_max = 8192;
            setrlimit(RLIMIT_FSIZE, &limit);
            // Noise does not compress: the picture takes far more than the limit.
            Raster big;
            big.width = 256;
            big.height = 256;
            big.rgba.resize(size_t{256} * 256 * 4);
            uint32_t state = 12345;
            for (uint8_t& byte : big.rgba) {
                // Unsigned arithmetic wraps by definition, and the fixed seed gives the same noise
                // on every run.
                state = state * 1664525u + 1013904223u;
                // The low bits of such a generator repeat after short periods, so the top byte is
                // taken.
                byte = static_cast<uint8_t>(state >> 24);
            }
            std::string reason;
            const bool written = WritePng(big, file, reason);
            std::fprintf(stderr, "written %d: %s\n", written, reason.c_str());
            std::_Exit(written ? 1 : 0);
        },
        testing::ExitedWithCode(0), "written 0: cannot write");
    // The child exits with 0 when its write was refused, but it works on the same disk, so its
    // effect on the old file is visible here.
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_TRUE(ReadPng(file, error).has_value()) << error;
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A partly written temporary file would show up as a second name.
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kite::content

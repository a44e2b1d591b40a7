#include "content/art/raster.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/canvas.h"

namespace kite::content {
namespace {

// Paints one pixel with the SOURCE operator so that its value is exactly what is asked, alpha included.
void SetPixel(Canvas& canvas, int x, int y, double r, double g, double b, double a) {
    cairo_t* c = canvas.Context();
    cairo_save(c);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(c, r, g, b, a);
    cairo_rectangle(c, x, y, 1, 1);
    cairo_fill(c);
    cairo_restore(c);
}

std::string Rgba(const Raster& raster, int x, int y) {
    const uint8_t* p = raster.Pixel(x, y);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

std::filesystem::path TempFile(const std::string& name) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("kite-raster-" + std::string(info->name()) + "-" + std::to_string(::getpid()) + "-" + name);
}

TEST(Raster, ChannelsComeOutStraightInRgbaOrderWithRowsFromTheTop) {
    Canvas canvas(3, 2);
    SetPixel(canvas, 0, 0, 10.0 / 255.0, 20.0 / 255.0, 30.0 / 255.0, 1.0);
    SetPixel(canvas, 1, 0, 1.0, 0.0, 0.0, 1.0);
    // Half-transparent white is stored premultiplied as grey; straight it must be white again.
    SetPixel(canvas, 2, 0, 1.0, 1.0, 1.0, 0.5);
    SetPixel(canvas, 0, 1, 0.0, 0.0, 1.0, 1.0);
    const Raster raster = canvas.ToRaster();
    ASSERT_EQ(raster.width, 3);
    ASSERT_EQ(raster.height, 2);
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
    raster.rgba = {200, 100, 50, 255, 0, 0, 0, 0, 255, 128, 0, 64, 1, 2, 3, 255};
    const std::filesystem::path file = TempFile("roundtrip.png");
    ASSERT_TRUE(WritePng(raster, file.string()));

    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.string().c_str());
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    const Raster back = RasterFromSurface(surface);
    cairo_surface_destroy(surface);
    std::filesystem::remove(file);

    ASSERT_EQ(back.width, 2);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(Rgba(back, 0, 0), "200,100,50,255");
    EXPECT_EQ(Rgba(back, 1, 0), "0,0,0,0");
    EXPECT_EQ(Rgba(back, 1, 1), "1,2,3,255");
    const uint8_t* translucent = back.Pixel(0, 1);
    EXPECT_EQ(translucent[3], 64) << Rgba(back, 0, 1);
    EXPECT_NEAR(translucent[0], 255, 2) << Rgba(back, 0, 1);
    EXPECT_NEAR(translucent[1], 128, 2) << Rgba(back, 0, 1);
    EXPECT_EQ(translucent[2], 0) << Rgba(back, 0, 1);
}

TEST(Raster, PngIntoAMissingDirectoryFails) {
    Raster raster;
    raster.width = 1;
    raster.height = 1;
    raster.rgba = {0, 0, 0, 255};
    const std::filesystem::path file = TempFile("missing") / "symbol.png";
    EXPECT_FALSE(WritePng(raster, file.string()));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace kite::content

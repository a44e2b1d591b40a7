// A painted picture in memory, and the one place that turns Cairo's pixels into it and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/art/cairo_types.h"

namespace kite::content {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top, no padding between rows.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The four channels of pixel (x, y), x from the left and y from the top; both must lie inside.
    const uint8_t* Pixel(int x, int y) const;
};

// Copies an image surface of format ARGB32 (premultiplied, native byte order) or RGB24 into straight RGBA.
Raster RasterFromSurface(cairo_surface_t* surface);

// Writes the raster as a PNG file, whole or not at all (see base::OutputFile); false, with the file left as it was and
// the reason in error as one line, when it cannot be written or the raster is empty or its pixels do not match its
// size.
bool WritePng(const Raster& raster, const std::string& file, std::string& error);
bool WritePng(const Raster& raster, const std::string& file);
// Reads a PNG file into straight RGBA; nothing, with the reason in error as one line, when it cannot be read.
std::optional<Raster> ReadPng(const std::string& file, std::string& error);

}  // namespace kite::content

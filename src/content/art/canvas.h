// A transparent picture being painted: a Cairo image surface with its drawing context, handed back as a Raster (or
// as premultiplied pixels for a texture) when painted. Users of a canvas need none of Cairo's headers; content's
// painters draw on its context in their .cpp files.
#pragma once

#include <cstdint>
#include <vector>

#include "content/art/cairo_types.h"
#include "content/art/raster.h"

namespace kite::content {

class Canvas final {
public:
    // Largest side a picture may have; far above anything the screens show.
    static constexpr int maxSide = 8192;

    // Both sides in 1..maxSide.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    // Pixel units, origin at the top left, y down, as Cairo starts.
    cairo_t* Context() const { return context_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    Raster ToRaster() const;
    // RGBA with the colours multiplied by alpha, rows from the top and no padding between them, as a GPU texture
    // takes it: exactly the pixels painted, with none of the rounding a straight picture has at low alpha.
    std::vector<uint8_t> PremultipliedRgba() const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace kite::content

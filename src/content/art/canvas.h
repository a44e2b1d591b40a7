// A transparent Cairo image surface with its drawing context, handed back as a Raster when painted.
#pragma once

#include <cairo.h>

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

    // Pixel units, origin at the top left, y down, as Cairo starts.
    cairo_t* Context() const { return context_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    Raster ToRaster() const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace kite::content

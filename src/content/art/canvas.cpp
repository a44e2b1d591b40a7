/*
 * Owns a Cairo image surface and its context for as long as a picture is being painted, then
 * copies the pixels out in one of two forms. Surface and context are set and emptied together, so
 * a null context marks a canvas that has been moved from; such a canvas may be destroyed or
 * assigned to, but asking it for pixels trips an assertion.
 */
#include "content/art/canvas.h"

#include <cairo.h>

#include <cstring>
#include <utility>

#include "base/assert.h"

namespace kite::content {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    KITE_ASSERT(width >= 1 && width <= maxSide && height >= 1 && height <= maxSide);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    context_ = cairo_create(surface_);
    // Cairo hands a failed surface's error on to the context made from it, so this one check
    // covers both calls.
    KITE_ASSERT(cairo_status(context_) == CAIRO_STATUS_SUCCESS);
}

Canvas::~Canvas() {
    if (context_ != nullptr) {
        cairo_destroy(context_);
        cairo_surface_destroy(surface_);
    }
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      context_(std::exchange(other.context_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        // Takes the old surface and context and frees them at the end of this block. Without the
        // self-assignment test above, a canvas assigned to itself would lose its picture here.
        Canvas gone(std::move(*this));
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
        context_ = std::exchange(other.context_, nullptr);
    }
    return *this;
}

Raster Canvas::ToRaster() const {
    // An error in a Cairo context sticks, so a drawing call that failed at any earlier point shows
    // up here.
    KITE_ASSERT(context_ != nullptr && cairo_status(context_) == CAIRO_STATUS_SUCCESS);
    return RasterFromSurface(surface_);
}

std::vector<uint8_t> Canvas::PremultipliedRgba() const {
    KITE_ASSERT(context_ != nullptr && cairo_status(context_) == CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by Cairo's stride, which may be larger than four bytes a pixel times
        // the width; the output is packed.
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width_; ++x) {
            // One native-endian word a pixel: alpha in the top byte, then red, green, blue, already premultiplied.
            uint32_t word = 0;
            // Half-transparent pure red is the word 0x80800000 and comes out as the bytes 128, 0,
            // 0, 128.
            std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof(word));
            *out++ = static_cast<uint8_t>(word >> 16);
            *out++ = static_cast<uint8_t>(word >> 8);
            *out++ = static_cast<uint8_t>(word);
            *out++ = static_cast<uint8_t>(word >> 24);
        }
    }
    return rgba;
}

}  // namespace kite::content

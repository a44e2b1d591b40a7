/*
 * Converts between Cairo's surfaces and Raster, and writes and reads PNG files through Cairo. A
 * Raster holds straight RGBA bytes in packed rows, whereas Cairo keeps premultiplied words in rows
 * that may be padded, so each crossing goes pixel by pixel through Unpremultiply or Premultiply.
 * Colour precision is lost at low alpha, and a fully transparent pixel comes back as zeros. File
 * errors are reported in a string; misuse of a Raster's coordinates or of a surface trips an
 * assertion.
 */
#include "content/art/raster.h"

#include <cairo.h>

#include <cstddef>
#include <cstring>

#include "base/assert.h"
#include "base/output_file.h"

namespace kite::content {

namespace {

// Hands the PNG bytes Cairo makes to the file being written.
cairo_status_t ToSink(void* sink, const unsigned char* bytes, unsigned int size) {
    // A refused write becomes a Cairo error, which makes Cairo stop and return that status from
    // the PNG call.
    return (*static_cast<const base::OutputFile::Sink*>(sink))(bytes, size) ? CAIRO_STATUS_SUCCESS
                                                                            : CAIRO_STATUS_WRITE_ERROR;
}

// Cairo keeps each pixel as one native-endian 32-bit word: alpha in the top byte, then red, green, blue, with the
// colours already multiplied by alpha.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
    if (alpha == 0) {
        return 0;
    }
    // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives 128. The cap below
    // handles a channel larger than its alpha, which would otherwise wrap round in a byte.
    const uint32_t straight = (channel * 255u + alpha / 2u) / alpha;
    return static_cast<uint8_t>(straight > 255u ? 255u : straight);
}

uint32_t Premultiply(uint32_t channel, uint32_t alpha) {
    // Rounds to nearest, so 128 at alpha 128 gives 64. For byte inputs the result cannot exceed
    // alpha, as Cairo's premultiplied format requires.
    return (channel * alpha + 127u) / 255u;
}

}  // namespace

const uint8_t* Raster::Pixel(int x, int y) const {
    KITE_ASSERT(x >= 0 && x < width && y >= 0 && y < height);
    // Four bytes a pixel, row by row: in a picture 10 wide, (3, 2) starts at byte 92. The pointer
    // is into the raster's own storage, so resizing that storage makes it invalid.
    return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
}

// The surface stays the caller's to destroy; the raster gets its own copy of the pixels.
Raster RasterFromSurface(cairo_surface_t* surface) {
    KITE_ASSERT(surface != nullptr);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    KITE_ASSERT(format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24);
    // An RGB24 surface (what Cairo makes of an opaque PNG) leaves its top byte undefined: every pixel is opaque.
    const bool opaque = format == CAIRO_FORMAT_RGB24;
    // Cairo may still hold drawing back; the flush completes it before the memory is read
    // directly.
    cairo_surface_flush(surface);
    Raster raster;
    raster.width = cairo_image_surface_get_width(surface);
    raster.height = cairo_image_surface_get_height(surface);
    raster.rgba.resize(static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height) * 4u);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint8_t* out = raster.rgba.data();
    for (int y = 0; y < raster.height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < raster.width; ++x) {
            uint32_t word = 0;
            std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof(word));
            const uint32_t alpha = opaque ? 255u : word >> 24;
            *out++ = Unpremultiply((word >> 16) & 0xffu, alpha);
            *out++ = Unpremultiply((word >> 8) & 0xffu, alpha);
            *out++ = Unpremultiply(word & 0xffu, alpha);
            *out++ = static_cast<uint8_t>(alpha);
        }
    }
    return raster;
}

bool WritePng(const Raster& raster, const std::string& file) {
    std::string error;
    // For callers that need no reason for a failure: the message is dropped and only the result is
    // returned.
    return WritePng(raster, file, error);
}

bool WritePng(const Raster& raster, const std::string& file, std::string& error) {
    // The loop below reads four bytes for each pixel without further checks, so a buffer of
    // another size must be turned away here.
    if (raster.width <= 0 || raster.height <= 0 ||
        raster.rgba.size() != static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height) * 4u) {
        error = "the picture is empty or its pixels do not match its size";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* in = raster.rgba.data();
    for (int y = 0; y < raster.height; ++y) {
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < raster.width; ++x) {
            const uint32_t alpha = in[3];
            const uint32_t word = (alpha << 24) | (Premultiply(in[0], alpha) << 16) | (Premultiply(in[1], alpha) << 8) |
                                  Premultiply(in[2], alpha);
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &word, sizeof(word));
            in += 4;
        }
    }
    // The pixels were changed behind Cairo's back, so it has to be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(surface);
    const bool written = base::OutputFile::WriteWhole(
        file,
        [surface](const base::OutputFile::Sink& sink) {
            // Cairo takes its user data as a plain void pointer, hence the cast; ToSink turns it
            // back into a const Sink. The surface must outlive this callback, so it is destroyed
            // only after WriteWhole returns.
            return cairo_surface_write_to_png_stream(surface, &ToSink, const_cast<base::OutputFile::Sink*>(&sink)) ==
                   CAIRO_STATUS_SUCCESS;
        },
        error);
    cairo_surface_destroy(surface);
    return written;
}

std::optional<Raster> ReadPng(const std::string& file, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    // On failure Cairo returns a surface that carries the error instead of a null pointer, so the
    // status is what tells. The reason is read before the surface is destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read " + file + ": " + cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    Raster raster = RasterFromSurface(surface);
    cairo_surface_destroy(surface);
    return raster;
}

}  // namespace kite::content

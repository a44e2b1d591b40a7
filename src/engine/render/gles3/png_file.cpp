/*
 * Converts between straight-alpha RGBA bytes, top row first, and Cairo's premultiplied 32-bit
 * pixels, while Cairo itself encodes and decodes the PNG. Writing fills an image surface and
 * streams the encoded bytes through ToSink into the output file. Reading decodes into a surface
 * and divides the alpha back out. The surfaces are raw Cairo handles, so each return after one is
 * created has to destroy it first.
 */
#include "engine/render/gles3/png_file.h"

#include <algorithm>
#include <cstdint>

#include <cairo.h>

#include "base/output_file.h"

namespace kite::engine::gles3 {

namespace {

// Hands the PNG bytes Cairo makes to the file being written.
cairo_status_t ToSink(void* sink, const unsigned char* bytes, unsigned int size) {
    // A false from the sink becomes a Cairo write error, so the stream call in Write does not
    // report success and the write counts as failed.
    return (*static_cast<const base::OutputFile::Sink*>(sink))(bytes, size) ? CAIRO_STATUS_SUCCESS
                                                                            : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool PngFile::Write(const Picture& picture, const std::filesystem::path& path, std::string& error) {
    // The copy loops index rgba by width and height alone, so this check keeps them inside the
    // buffer; a 2x3 picture must hold exactly 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
        error = "the picture is empty or its pixels do not match its size";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface));
        // On failure Cairo returns a surface in an error state rather than null, so its status can
        // be asked and it is destroyed like any other.
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call after
    // the loops tells it that they changed.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        // The stride is in bytes and may exceed width * 4, so the row address is worked out on the
        // byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p =
                &picture
                     .rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
            const uint32_t alpha = p[3];
            // Scales the colour by alpha in whole numbers: 200 at alpha 128 gives (25600 + 127) /
            // 255 = 100.
            const auto premultiply = [alpha](uint8_t c) { return (static_cast<uint32_t>(c) * alpha + 127u) / 255u; };
            // Cairo's pixel is a native-endian 32-bit word with alpha in the top byte, so shifts
            // give the right layout on either byte order.
            row[x] = (alpha << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool written = base::OutputFile::WriteWhole(
        path,
        [surface](const base::OutputFile::Sink& sink) {
            // Cairo's closure is a plain void*, hence the const_cast; ToSink casts it back to
            // const and changes nothing.
            return cairo_surface_write_to_png_stream(surface, &ToSink, const_cast<base::OutputFile::Sink*>(&sink)) ==
                   CAIRO_STATUS_SUCCESS;
        },
        error);
    cairo_surface_destroy(surface);
    return written;
}

std::optional<Picture> PngFile::Read(const std::filesystem::path& path, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read " + path.string() + ": " + cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    Picture picture;
    picture.name = path.filename().string();
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = row[x];
            // Only ARGB32 carries alpha in the top byte; RGB24 leaves that byte undefined, so its
            // pixels are taken as opaque.
            const uint32_t alpha = format == CAIRO_FORMAT_ARGB32 ? pixel >> 24 : 255u;
            const auto straight = [alpha](uint32_t c) {
                // Undoes the premultiplication with rounding; the 100 from the example in Write
                // comes back as (25500 + 64) / 128 = 199, so translucent colours can shift
                // slightly on a round trip. Alpha 0 would divide by zero and gives black, and the
                // min holds back a colour larger than its alpha.
                return static_cast<uint8_t>(alpha == 0 ? 0u : std::min(255u, (c * 255u + alpha / 2u) / alpha));
            };
            uint8_t* p =
                &picture
                     .rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
            p[0] = straight((pixel >> 16) & 0xffu);
            p[1] = straight((pixel >> 8) & 0xffu);
            p[2] = straight(pixel & 0xffu);
            p[3] = static_cast<uint8_t>(alpha);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace kite::engine::gles3

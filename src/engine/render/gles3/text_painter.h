// Lays text out with Pango in DejaVu Sans and paints it white onto Cairo surfaces; the UI tints it when drawing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <cairo.h>

#include "base/log.h"
#include "engine/ui/text.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace kite::engine::gles3 {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

struct TextStyle {
    // In pixels: the height of the font's em square.
    float fontSize = 32.0f;
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

class TextPainter final {
public:
    explicit TextPainter(base::Log& log);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The text in white on a transparent ARGB32 surface of width × height pixels (each at least 1): wrapped at
    // word boundaries to the width, aligned across it, centred from top to bottom; what does not fit is cut off.
    // Text that is not UTF-8 is shown with replacement characters and a log line; a font size that is not a
    // positive number takes 32 with a log line.
    CairoSurface Paint(std::string_view text, const TextStyle& style, int width, int height) const;
    // The pixel size of the text laid out without wrapping.
    TextSize Measure(std::string_view text, const TextStyle& style) const;

private:
    struct Layout;
    Layout MakeLayout(std::string_view text, const TextStyle& style, int wrapWidth) const;
    float CheckedSize(float fontSize) const;

    base::Log* log_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
};

}  // namespace kite::engine::gles3

/*
 * Lays out text with Pango and paints it in white on a transparent Cairo surface. Paint and
 * Measure both go through MakeLayout, so they agree on font, size and weight, but Paint wraps at
 * the surface width while Measure does not wrap. The font map and context are made once and shared
 * by all the layouts. Bad sizes and broken UTF-8 are logged and replaced, so text is still drawn.
 */
#include "engine/render/gles3/text_painter.h"

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

namespace kite::engine::gles3 {

namespace {

constexpr float defaultFontSize = 32.0f;
constexpr float largestFontSize = 1000.0f;
constexpr const char* fontFamily = "DejaVu Sans";

// Pango's objects are reference counted, so a unique_ptr has to drop its reference instead of
// deleting.
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};

}  // namespace

// Holds the only reference taken here to a layout, which is dropped when Paint or Measure returns.
struct TextPainter::Layout {
    std::unique_ptr<PangoLayout, GObjectDeleter> layout;
};

TextPainter::TextPainter(base::Log& log) : log_(&log) {
    // A font map of our own, so the renderer's text settings stay apart from anything else in the process.
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing without hinting: text keeps its shape when the UI scales it.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Keeps glyph advances from being rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    // The context keeps its own copy of the options.
    cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() {
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

// Infinity and NaN fall back to 32 rather than to the upper limit, while a finite 5000 is cut to
// 1000 without a log line.
float TextPainter::CheckedSize(float fontSize) const {
    if (!std::isfinite(fontSize) || fontSize <= 0.0f) {
        log_->Write("Font size " + std::to_string(fontSize) + " is not a positive number; using 32");
        return defaultFontSize;
    }
    return std::min(fontSize, largestFontSize);
}

TextPainter::Layout TextPainter::MakeLayout(std::string_view text, const TextStyle& style, int wrapWidth) const {
    Layout made{std::unique_ptr<PangoLayout, GObjectDeleter>(pango_layout_new(context_))};
    PangoLayout* layout = made.layout.get();

    PangoFontDescription* font = pango_font_description_from_string(fontFamily);
    // An absolute size is in device units, not points, so size 32 means 32 pixels whatever the
    // DPI. Pango counts in fractions of a pixel, hence PANGO_SCALE.
    pango_font_description_set_absolute_size(font, static_cast<double>(CheckedSize(style.fontSize)) * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    // The layout has copied the description, so this one can go.
    pango_font_description_free(font);

    // Zero leaves the layout without a width, so only line breaks in the text start new lines.
    // Otherwise lines break between words, and inside a word only when it does not fit on a line.
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    switch (style.align) {
        case TextAlign::Left:
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
            break;
        case TextAlign::Center:
            pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
            break;
        case TextAlign::Right:
            pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
            break;
    }

    // Plain text, never markup: a label shows exactly the characters it holds.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    } else {
        log_->Write("Text \"" + std::string(text) + "\" is not UTF-8; the broken bytes show as replacement characters");
        // Returns a new null-terminated string, which is why the length is -1 and why it must be
        // freed.
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }
    return made;
}

CairoSurface TextPainter::Paint(std::string_view text, const TextStyle& style, int width, int height) const {
    // A size of zero or less becomes one pixel, so the surface is never empty and wrapping stays
    // on.
    width = std::max(width, 1);
    height = std::max(height, 1);
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Layout made = MakeLayout(text, style, width);
    PangoLayout* layout = made.layout.get();
    int textWidth = 0;
    int textHeight = 0;
    // Taken after wrapping, so the height covers all the lines.
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);

    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    // Centres the block vertically: 40 pixels of text in a height of 64 start at 12. Taller text
    // starts above the surface and loses the same amount at top and bottom. Horizontal alignment
    // comes from the layout.
    cairo_move_to(cr, 0.0, static_cast<double>(height - textHeight) * 0.5);
    // Matches the shared context to this drawing target; the layout must then be told, or it would
    // keep what it worked out before.
    pango_cairo_update_context(cr, context_);
    pango_layout_context_changed(layout);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    // Finishes pending drawing so that the caller can read the pixels directly.
    cairo_surface_flush(surface.get());
    return surface;
}

// Gives the size on unwrapped lines, in whole pixels.
TextSize TextPainter::Measure(std::string_view text, const TextStyle& style) const {
    const Layout made = MakeLayout(text, style, 0);
    TextSize size;
    pango_layout_get_pixel_size(made.layout.get(), &size.width, &size.height);
    return size;
}

}  // namespace kite::engine::gles3

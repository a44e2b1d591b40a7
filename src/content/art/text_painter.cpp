/*
 * Turns text into pixels in two ways. TextPainter sets up its own Pango font map and context once,
 * and both Measure and Paint build their layouts through MakeLayout, so they share font and
 * options. DrawCentredText instead works on a caller's Cairo context, with a layout made and freed
 * within the call. That layout comes from Pango's default font map, which is what
 * ReleaseTextCaches lets go.
 */
#include "content/art/text_painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "base/assert.h"

namespace kite::content {

namespace {

constexpr float defaultFontSize = 32.0f;
// CheckedSize cuts larger sizes to this without a log line.
constexpr float largestFontSize = 1000.0f;

// Lets a unique_ptr own one reference to a GObject such as a PangoLayout.
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};

// DejaVu Sans at an em of `size` pixels; the caller frees it.
PangoFontDescription* NewFont(double size, bool bold) {
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    // An absolute size is in pixels times PANGO_SCALE and ignores the screen's resolution, unlike
    // a size in points.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return font;
}

}  // namespace

// Defined here so that the header needs no Pango include.
struct TextPainter::Layout {
    std::unique_ptr<PangoLayout, GObjectDeleter> layout;
};

TextPainter::TextPainter(base::Log& log) : log_(&log) {
    // A font map of our own, so the screens' text settings stay apart from anything else in the process.
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing without hinting: text keeps its shape when the UI scales it.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Without metric hinting, glyph advances are not rounded to whole pixels, so line widths scale
    // evenly too.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Pango copies the options, so they can be destroyed straight away.
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() {
    // Drops the two references taken in the constructor; copying is deleted so that this happens
    // once.
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

float TextPainter::CheckedSize(float fontSize) const {
    // NaN and infinity are caught here too, so the min below sees a finite positive number: 0
    // gives 32 and 5000 gives 1000.
    if (!std::isfinite(fontSize) || fontSize <= 0.0f) {
        log_->Write("Font size " + std::to_string(fontSize) + " is not a positive number; using 32");
        return defaultFontSize;
    }
    return std::min(fontSize, largestFontSize);
}

TextPainter::Layout TextPainter::MakeLayout(std::string_view text, const TextStyle& style, int wrapWidth) const {
    Layout made{std::unique_ptr<PangoLayout, GObjectDeleter>(pango_layout_new(context_))};
    PangoLayout* layout = made.layout.get();

    PangoFontDescription* font = NewFont(static_cast<double>(CheckedSize(style.fontSize)), style.bold);
    // The layout keeps its own copy of the description.
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    // With 0 the layout has no width limit, and lines break only where the text itself breaks
    // them.
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
        // Breaks between words where possible, but inside a word that is wider than the line by
        // itself.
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
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        // The repaired copy ends in a zero byte, hence -1 for the length. The layout copies the
        // text, so the buffer is freed afterwards.
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }
    return made;
}

Canvas TextPainter::Paint(std::string_view text, const TextStyle& style, int width, int height) const {
    Canvas canvas(std::clamp(width, 1, Canvas::maxSide), std::clamp(height, 1, Canvas::maxSide));
    // The clamped width is at least 1, so painted text is always wrapped.
    const Layout made = MakeLayout(text, style, canvas.Width());
    PangoLayout* layout = made.layout.get();
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);

    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    // Text 40 high on a canvas of 100 starts at y 30. Text taller than the canvas gets a negative
    // start and loses the same amount at top and bottom.
    cairo_move_to(cr, 0.0, static_cast<double>(canvas.Height() - textHeight) * 0.5);
    // Brings the Pango context in line with this canvas's transformation and surface; the layout
    // must then be told, or it could keep line breaks and positions computed before the change.
    pango_cairo_update_context(cr, context_);
    pango_layout_context_changed(layout);
    pango_cairo_show_layout(cr, layout);
    return canvas;
}

TextSize TextPainter::Measure(std::string_view text, const TextStyle& style) const {
    const Layout made = MakeLayout(text, style, 0);
    TextSize size;
    pango_layout_get_pixel_size(made.layout.get(), &size.width, &size.height);
    return size;
}

void DrawCentredText(cairo_t* context, std::string_view text, double x, double y, const TextDef& def) {
    KITE_ASSERT(context != nullptr && def.size > 0.0);
    PangoLayout* layout = pango_cairo_create_layout(context);
    PangoFontDescription* font = NewFont(def.size, def.bold);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

    // Centring on the ink rather than the logical box keeps capitals and digits visually in the middle.
    PangoRectangle ink{};
    pango_layout_get_extents(layout, &ink, nullptr);
    const double scale = static_cast<double>(PANGO_SCALE);
    // Extents come in Pango units and relative to the layout's origin. An ink.x of 2048 and a
    // width of 20480 put the ink's middle at 12 units, so for x = 100 the layout starts at 88.
    const double left = x - (ink.x + ink.width / 2.0) / scale;
    const double top = y - (ink.y + ink.height / 2.0) / scale;
    cairo_save(context);
    cairo_move_to(context, left, top);
    pango_cairo_show_layout(context, layout);
    cairo_restore(context);

    pango_font_description_free(font);
    g_object_unref(layout);
}

void ReleaseTextCaches() {
    // Null releases the default font map. Pango makes a new one on demand, so any later
    // DrawCentredText would bring the cache back. A TextPainter's own map is freed by its
    // destructor instead.
    pango_cairo_font_map_set_default(nullptr);
}

}  // namespace kite::content

#include "content/art/text_painter.h"

#include <pango/pangocairo.h>

#include "base/assert.h"

namespace kite::content {

void DrawCentredText(cairo_t* context, std::string_view text, double x, double y, const TextDef& def) {
    KITE_ASSERT(context != nullptr && def.size > 0.0);
    PangoLayout* layout = pango_cairo_create_layout(context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "DejaVu Sans");
    pango_font_description_set_weight(font, def.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, def.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

    // Centring on the ink rather than the logical box keeps capitals and digits visually in the middle.
    PangoRectangle ink{};
    pango_layout_get_extents(layout, &ink, nullptr);
    const double scale = static_cast<double>(PANGO_SCALE);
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
    pango_cairo_font_map_set_default(nullptr);
}

}  // namespace kite::content

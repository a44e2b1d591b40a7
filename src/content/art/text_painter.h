// One line of text in DejaVu Sans, laid out by Pango and drawn with Cairo.
#pragma once

#include <cairo.h>

#include <string_view>

namespace kite::content {

struct TextDef {
    // Height of the font's em box in the context's units.
    double size = 16.0;
    bool bold = true;
};

// Draws the line in the context's current source so that its inked glyphs are centred on (x, y).
void DrawCentredText(cairo_t* context, std::string_view text, double x, double y, const TextDef& def = {});

// Frees the fonts Pango keeps for the whole process once text has been drawn, so that a leak checker sees a clean
// exit. Call it at the end of the program, after the last text. Fontconfig's own caches stay: its clean-up call
// asserts when any font of them is still referenced, which Pango and cairo may do until the very end.
void ReleaseTextCaches();

}  // namespace kite::content

// Text in DejaVu Sans, laid out by Pango and drawn with Cairo: the screens' labels, painted white onto pictures that
// the renderer tints, and the single lines the game's pictures centre on a point.
#pragma once

#include <string_view>

#include "base/log.h"
#include "content/art/cairo_types.h"
#include "content/art/canvas.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace kite::content {

enum class TextAlign { Left, Center, Right };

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

    // The text in white on a transparent canvas of width × height pixels (each at least 1): wrapped at word
    // boundaries to the width, aligned across it, centred from top to bottom; what does not fit is cut off. Text
    // that is not UTF-8 is shown with replacement characters and a log line; a font size that is not a positive
    // number takes 32 with a log line.
    Canvas Paint(std::string_view text, const TextStyle& style, int width, int height) const;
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

struct TextDef {
    // Height of the font's em box in the context's units.
    double size = 16.0;
    bool bold = true;
};

// Draws the line in the context's current source so that its inked glyphs are centred on (x, y), with the context's
// own font options.
void DrawCentredText(cairo_t* context, std::string_view text, double x, double y, const TextDef& def = {});

// Frees the fonts Pango keeps for the whole process once text has been drawn, so that a leak checker sees a clean
// exit. Call it at the end of the program, after the last text. Fontconfig's own caches stay: its clean-up call
// asserts when any font of them is still referenced, which Pango and cairo may do until the very end.
void ReleaseTextCaches();

}  // namespace kite::content

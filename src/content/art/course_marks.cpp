/*
 * Paints the two course tiles, each a rounded tile with a glyph at its right end. DrawTile works
 * in pixels and returns the tile's rectangle; EnterGlyphBox then changes the context to glyph
 * units for good, so whatever needs pixels must be drawn before it. The padlock and keyhole use
 * the colour the caller has set, while the stopwatch sets its own.
 */
#include "content/art/course_marks.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/art/canvas.h"
#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace kite::content {

namespace {

// The tile fills the picture but for a margin that leaves room for its shadow.
struct Tile {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double radius = 0.0;
};

Tile DrawTile(cairo_t* c, int widthPx, int heightPx, base::Color fill, base::Color edge) {
    const double shorter = static_cast<double>(std::min(widthPx, heightPx));
    const double margin = shorter * 0.06;
    // The top margin is 0.6 of the side one and the bottom 1.4, since the shadow needs more room
    // below. At 400 by 100 the tile is 388 by 88 at (6, 3.6).
    Tile tile{margin, margin * 0.6, widthPx - 2.0 * margin, heightPx - 2.0 * margin, shorter * 0.14};
    RoundedShadow(c, tile.x, tile.y, tile.width, tile.height, tile.radius, margin);
    SetSource(c, fill);
    RoundedRectanglePath(c, tile.x, tile.y, tile.width, tile.height, tile.radius);
    cairo_fill_preserve(c);
    SetSource(c, edge);
    cairo_set_line_width(c, shorter * 0.025);
    cairo_stroke(c);
    return tile;
}

// Glyphs are drawn in a 100-unit box at the tile's right end, as tall as about two thirds of it, so the course
// button's caption keeps the rest of the tile.
void EnterGlyphBox(cairo_t* c, const Tile& tile) {
    const double unit = tile.height * 0.66 / 100.0;
    // Puts the box's centre half a tile height in from the right edge. For a tile of 388 by 88 at
    // (6, 3.6) that is (350, 47.6), with a box about 58 pixels wide.
    cairo_translate(c, tile.x + tile.width - tile.height * 0.5, tile.y + tile.height / 2.0);
    cairo_scale(c, unit, unit);
    // Moves the origin from the box's centre to its top left corner, so glyph coordinates run from
    // 0 to 100.
    cairo_translate(c, -50.0, -50.0);
}

void DrawPadlock(cairo_t* c) {
    const double pi = std::numbers::pi;
    cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(c, 10.0);
    cairo_move_to(c, 32.0, 48.0);
    cairo_line_to(c, 32.0, 32.0);
    // With y down, the arc from pi to 2 pi passes over the top, from the left leg's end at (32,
    // 32) to the right leg's start at (68, 32).
    cairo_arc(c, 50.0, 32.0, 18.0, pi, 2.0 * pi);
    cairo_line_to(c, 68.0, 48.0);
    cairo_stroke(c);
    // The body starts at 44 while the legs reach 48, so it hides their square ends.
    RoundedRectanglePath(c, 20.0, 44.0, 60.0, 50.0, 8.0);
    cairo_fill(c);
}

void DrawKeyhole(cairo_t* c) {
    // The round part reaches down to 70 and the slot starts at 66; the overlap joins them without
    // a gap. Together they span 56 to 82, centred on the body's middle at 69.
    CirclePath(c, 50.0, 63.0, 7.0);
    cairo_fill(c);
    cairo_move_to(c, 46.0, 66.0);
    cairo_line_to(c, 54.0, 66.0);
    cairo_line_to(c, 56.0, 82.0);
    cairo_line_to(c, 44.0, 82.0);
    cairo_close_path(c);
    cairo_fill(c);
}

void DrawStopwatch(cairo_t* c, base::Color face, base::Color hands) {
    const double pi = std::numbers::pi;
    SetSource(c, face);
    // Crown and side button.
    RoundedRectanglePath(c, 42.0, 2.0, 16.0, 10.0, 2.5);
    cairo_fill(c);
    cairo_set_line_width(c, 7.0);
    cairo_move_to(c, 50.0, 10.0);
    cairo_line_to(c, 50.0, 18.0);
    cairo_stroke(c);
    cairo_save(c);
    cairo_translate(c, 50.0, 57.0);
    cairo_rotate(c, pi / 4.0);
    // In the turned frame the button spans 37 to 47 units from the dial's centre. The case, of
    // radius 40, covers its inner end and leaves 7 units showing at the upper right.
    RoundedRectanglePath(c, -4.0, -47.0, 8.0, 10.0, 2.0);
    cairo_fill(c);
    cairo_restore(c);
    // Case and face.
    CirclePath(c, 50.0, 57.0, 40.0);
    cairo_fill(c);
    SetSource(c, hands);
    for (int i = 0; i < 12; ++i) {
        const double angle = 2.0 * pi * static_cast<double>(i) / 12.0;
        // Every third mark is longer, at the quarter positions. All twelve gather in one path and
        // are stroked together below.
        const double inner = i % 3 == 0 ? 24.0 : 28.0;
        cairo_move_to(c, 50.0 + inner * std::sin(angle), 57.0 - inner * std::cos(angle));
        cairo_line_to(c, 50.0 + 33.0 * std::sin(angle), 57.0 - 33.0 * std::cos(angle));
    }
    cairo_set_line_width(c, 3.5);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
    // The hand well short of a full turn: a fast time.
    const double handAngle = 2.0 * pi * 0.3;
    cairo_move_to(c, 50.0, 57.0);
    cairo_line_to(c, 50.0 + 27.0 * std::sin(handAngle), 57.0 - 27.0 * std::cos(handAngle));
    cairo_set_line_width(c, 6.0);
    cairo_stroke(c);
    // The swept part of the dial.
    cairo_move_to(c, 50.0, 57.0);
    // Cairo measures arcs from the right, the hand's angle from the top, so a quarter turn is
    // taken off: the sector runs from -90 to 18 degrees.
    cairo_arc(c, 50.0, 57.0, 20.0, -pi / 2.0, -pi / 2.0 + handAngle);
    cairo_close_path(c);
    cairo_set_source_rgba(c, static_cast<double>(hands.r), static_cast<double>(hands.g), static_cast<double>(hands.b),
                          0.35);
    cairo_fill(c);
    SetSource(c, hands);
    // Drawn last and in full colour, the hub covers the point where hand and sector meet.
    CirclePath(c, 50.0, 57.0, 5.0);
    cairo_fill(c);
}

}  // namespace

Raster PaintLockedCourse(int widthPx, int heightPx) {
    Canvas canvas(widthPx, heightPx);
    cairo_t* c = canvas.Context();
    const Tile tile = DrawTile(c, widthPx, heightPx, palette::lockGrey, palette::lockGreyDark);
    EnterGlyphBox(c, tile);
    SetSource(c, palette::white);
    DrawPadlock(c);
    // The keyhole has to follow the padlock's body, which would otherwise paint over it.
    SetSource(c, palette::lockGreyDark);
    DrawKeyhole(c);
    return canvas.ToRaster();
}

Raster PaintFastTimeMark(int widthPx, int heightPx) {
    Canvas canvas(widthPx, heightPx);
    cairo_t* c = canvas.Context();
    const Tile tile = DrawTile(c, widthPx, heightPx, palette::gold, palette::goldDark);
    EnterGlyphBox(c, tile);
    DrawStopwatch(c, palette::white, palette::goldDark);
    return canvas.ToRaster();
}

}  // namespace kite::content

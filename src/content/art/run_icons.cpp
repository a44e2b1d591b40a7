/*
 * Paints one round button as a square picture. PaintRunIcon scales a Cairo context so that 100
 * units span the picture, lays down the shadow, the disc and its white rim, then passes the same
 * context to the glyph function the icon selects and copies the canvas out as a Raster. The glyph
 * functions draw in whatever source is current, so white must be set before they run. Each uses up
 * its path with a fill or a stroke, so nothing is left over for the next shape.
 */
#include "content/art/run_icons.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "content/art/canvas.h"
#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace kite::content {

namespace {

// Glyphs are drawn in a 100-unit box, y down, on a disc centred at (50, 48).
constexpr double centreX = 50.0;
constexpr double centreY = 48.0;
constexpr double glyphLine = 7.0;

// Strokes the current path and clears it. The width is in glyph units, so it grows with the
// picture. The cap and join settings stay on the context afterwards.
void Stroke(cairo_t* c, double width) {
    cairo_set_line_width(c, width);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
}

void DrawPause(cairo_t* c) {
    // The bars span x 35 to 45 and 55 to 65, so their gap is centred on 50; y 30 to 66 is centred
    // on 48.
    RoundedRectanglePath(c, 35.0, 30.0, 10.0, 36.0, 3.0);
    RoundedRectanglePath(c, 55.0, 30.0, 10.0, 36.0, 3.0);
    cairo_fill(c);
}

// The triangle sits a little right of centre so that it looks centred.
void DrawPlay(cairo_t* c) {
    cairo_move_to(c, 41.0, 30.0);
    cairo_line_to(c, 69.0, 48.0);
    cairo_line_to(c, 41.0, 66.0);
    cairo_close_path(c);
    // The path is kept so that the stroke can follow the same outline: it rounds the corners and
    // grows the triangle by 2 units, taking the left edge from 41 to 39.
    cairo_fill_preserve(c);
    Stroke(c, 4.0);
}

// A circle of arrow, the start again.
void DrawReload(cairo_t* c) {
    const double pi = std::numbers::pi;
    constexpr double radius = 17.0;
    // With y down, angles grow clockwise and -pi/2 is the top. The arc starts 0.55 past the top
    // and ends 0.35 short of it, which leaves a gap of 0.9 radians for the head.
    const double start = -pi / 2.0 + 0.55;
    const double end = -pi / 2.0 + 2.0 * pi - 0.35;
    cairo_new_sub_path(c);
    cairo_arc(c, centreX, centreY, radius, start, end);
    Stroke(c, glyphLine);
    // The head at the end of the arc, pointing along it (clockwise).
    const double hx = centreX + radius * std::cos(end);
    const double hy = centreY + radius * std::sin(end);
    // (tx, ty) is the unit tangent at the arc's end and (-ty, tx) is square to it. The tip lies 11
    // units ahead along the tangent; the two base corners lie 3.3 behind and 9.9 to either side.
    const double tx = -std::sin(end);
    const double ty = std::cos(end);
    constexpr double size = 11.0;
    cairo_move_to(c, hx + tx * size, hy + ty * size);
    cairo_line_to(c, hx - ty * size * 0.9 - tx * size * 0.3, hy + tx * size * 0.9 - ty * size * 0.3);
    cairo_line_to(c, hx + ty * size * 0.9 - tx * size * 0.3, hy - tx * size * 0.9 - ty * size * 0.3);
    cairo_close_path(c);
    cairo_fill_preserve(c);
    Stroke(c, 2.0);
}

// An arrow walking out through an open door frame.
void DrawLeave(cairo_t* c) {
    // The frame is open on the right between y 33 and 63, and the arrow leaves through that gap at
    // y 48.
    cairo_move_to(c, 50.0, 33.0);
    cairo_line_to(c, 50.0, 29.0);
    cairo_line_to(c, 31.0, 29.0);
    cairo_line_to(c, 31.0, 67.0);
    cairo_line_to(c, 50.0, 67.0);
    cairo_line_to(c, 50.0, 63.0);
    Stroke(c, glyphLine);
    cairo_move_to(c, 42.0, 48.0);
    cairo_line_to(c, 70.0, 48.0);
    Stroke(c, glyphLine);
    cairo_move_to(c, 60.0, 38.0);
    cairo_line_to(c, 71.0, 48.0);
    cairo_line_to(c, 60.0, 58.0);
    Stroke(c, glyphLine);
}

void DrawSpeaker(cairo_t* c, double shift) {
    cairo_move_to(c, 26.0 + shift, 41.0);
    cairo_line_to(c, 35.0 + shift, 41.0);
    cairo_line_to(c, 47.0 + shift, 31.0);
    cairo_line_to(c, 47.0 + shift, 65.0);
    cairo_line_to(c, 35.0 + shift, 55.0);
    cairo_line_to(c, 26.0 + shift, 55.0);
    cairo_close_path(c);
    cairo_fill_preserve(c);
    Stroke(c, 3.0);
}

void DrawSoundOn(cairo_t* c) {
    DrawSpeaker(c, 0.0);
    const double pi = std::numbers::pi;
    for (const double radius : {10.0, 19.0}) {
        cairo_new_sub_path(c);
        // Quarter circles facing right. At a width of 5.5 they cover radii 7.25 to 12.75 and 16.25
        // to 21.75, so a gap of 3.5 stays between them.
        cairo_arc(c, 49.0, centreY, radius, -pi / 4.0, pi / 4.0);
        Stroke(c, 5.5);
    }
}

void DrawSoundOff(cairo_t* c) {
    DrawSpeaker(c, 0.0);
    // Both bars of the cross, centred on (64, 48), are separate pieces of one path and share a
    // stroke.
    cairo_move_to(c, 56.0, 40.0);
    cairo_line_to(c, 72.0, 56.0);
    cairo_move_to(c, 72.0, 40.0);
    cairo_line_to(c, 56.0, 56.0);
    Stroke(c, 6.0);
}

}  // namespace

Raster PaintRunIcon(RunIcon icon, int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* c = canvas.Context();
    const double scale = static_cast<double>(sizePx) / 100.0;
    cairo_scale(c, scale, scale);

    constexpr double radius = 44.0;
    // The shadow goes first so that the disc hides most of it. It reaches down to y 96 against the
    // disc's 92, while at the top it starts at 6, under the disc's edge at 4.
    SetSource(c, palette::shadow);
    CirclePath(c, centreX, centreY + 3.0, radius + 1.0);
    cairo_fill(c);
    SetSource(c, palette::orange);
    CirclePath(c, centreX, centreY, radius);
    cairo_fill(c);
    SetSource(c, palette::white);
    // The rim covers radii 40.75 to 43.25, which leaves a thin orange edge outside it.
    CirclePath(c, centreX, centreY, radius - 2.0);
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);

    SetSource(c, palette::white);
    switch (icon) {
        case RunIcon::pause:
            DrawPause(c);
            break;
        case RunIcon::play:
            DrawPlay(c);
            break;
        case RunIcon::reload:
            DrawReload(c);
            break;
        case RunIcon::leave:
            DrawLeave(c);
            break;
        case RunIcon::soundOn:
            DrawSoundOn(c);
            break;
        case RunIcon::soundOff:
            DrawSoundOff(c);
            break;
    }
    return canvas.ToRaster();
}

}  // namespace kite::content

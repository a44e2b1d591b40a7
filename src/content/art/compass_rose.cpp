/*
 * Paints a compass dial in one pass from back to front: shadow, paper disc, rim, ticks, star and
 * letters. Later shapes cover the joins of earlier ones, so the order matters. Positions round the
 * dial come from a bearing clockwise from north, turned into x = sin and y = -cos because y runs
 * down.
 */
#include "content/art/compass_rose.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "content/art/canvas.h"
#include "content/art/palette.h"
#include "content/art/shapes.h"
#include "content/art/text_painter.h"

namespace kite::content {

namespace {

// One point of the star, as two halves shaded apart so the rose reads as raised; bearing in degrees clockwise
// from north.
void DrawPoint(cairo_t* c, double bearing, double length, double halfWidth, base::Color lit, base::Color shaded) {
    const double a = bearing * std::numbers::pi / 180.0;
    const double dx = std::sin(a);
    const double dy = -std::cos(a);
    const double tipX = dx * length;
    const double tipY = dy * length;
    // The direction turned a quarter clockwise: for north it points right. The first colour
    // therefore fills the clockwise half of each point and the second the other half, whichever of
    // the two is the darker.
    const double sideX = -dy * halfWidth;
    const double sideY = dx * halfWidth;
    for (const double side : {1.0, -1.0}) {
        cairo_move_to(c, 0.0, 0.0);
        cairo_line_to(c, tipX, tipY);
        cairo_line_to(c, side * sideX, side * sideY);
        cairo_close_path(c);
        SetSource(c, side > 0.0 ? lit : shaded);
        cairo_fill(c);
    }
}

}  // namespace

Raster PaintCompassRose(int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* c = canvas.Context();
    const double pi = std::numbers::pi;
    // The rose is drawn in units of a 200-wide box centred on the picture, y down.
    const double unit = static_cast<double>(sizePx) / 200.0;
    // The move comes before the scaling because it is in pixels; after it, the offset would be
    // multiplied by the unit too.
    cairo_translate(c, sizePx / 2.0, sizePx / 2.0);
    cairo_scale(c, unit, unit);

    SetSource(c, palette::shadow);
    // Three units down, the shadow's lowest point is at 100, exactly the edge of the box; a larger
    // radius or offset would be cut off.
    CirclePath(c, 0.0, 3.0, 97.0);
    cairo_fill(c);
    SetSource(c, palette::paper.WithAlpha(0.92f));
    CirclePath(c, 0.0, 0.0, 95.0);
    cairo_fill(c);
    SetSource(c, palette::ink);
    cairo_set_line_width(c, 4.0);
    // Four units wide about radius 93, the rim covers 91 to 95 and ends flush with the paper.
    CirclePath(c, 0.0, 0.0, 93.0);
    cairo_stroke(c);

    // A tick every 10 degrees, longer at every 30; the cardinal points carry letters instead.
    cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
    for (int degrees = 0; degrees < 360; degrees += 10) {
        if (degrees % 90 == 0) {
            continue;
        }
        const double a = static_cast<double>(degrees) * pi / 180.0;
        // Ticks end at 90, just inside the rim. At 30 degrees the tick runs from (39, -67.5) to
        // about (45, -77.9).
        const double inner = degrees % 30 == 0 ? 78.0 : 83.0;
        cairo_move_to(c, inner * std::sin(a), -inner * std::cos(a));
        cairo_line_to(c, 90.0 * std::sin(a), -90.0 * std::cos(a));
        cairo_set_line_width(c, degrees % 30 == 0 ? 3.0 : 2.0);
        cairo_stroke(c);
    }

    constexpr base::Color lit = palette::ink;
    constexpr base::Color shaded = base::Color::FromRgb8(110, 116, 122);
    // The short diagonal points go first so that the long ones cover their bases at the centre.
    for (const double bearing : {45.0, 135.0, 225.0, 315.0}) {
        DrawPoint(c, bearing, 40.0, 8.0, lit, shaded);
    }
    for (const double bearing : {90.0, 180.0, 270.0}) {
        DrawPoint(c, bearing, 62.0, 12.0, lit, shaded);
    }
    DrawPoint(c, 0.0, 62.0, 12.0, palette::red, base::Color::FromRgb8(150, 24, 24));
    SetSource(c, palette::paper);
    CirclePath(c, 0.0, 0.0, 5.0);
    cairo_fill(c);

    struct Letter {
        std::string_view text;
        double bearing = 0.0;
    };
    constexpr std::array<Letter, 4> letters{{{"N", 0.0}, {"E", 90.0}, {"S", 180.0}, {"W", 270.0}}};
    for (const Letter& letter : letters) {
        const double a = letter.bearing * pi / 180.0;
        SetSource(c, letter.bearing == 0.0 ? palette::red : palette::ink);
        // Only the position follows the bearing, so all letters stand upright while north is up.
        // Radius 78 puts them beyond the points, whose tips are at 62.
        DrawCentredText(c, letter.text, 78.0 * std::sin(a), -78.0 * std::cos(a), {.size = 24.0, .bold = true});
    }
    return canvas.ToRaster();
}

}  // namespace kite::content

#include "content/art/phone_attitude.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/art/shapes.h"

namespace kite::content {

namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

Canvas PaintPhoneAttitude(const PhoneAttitude& attitude, const TextPainter& painter) {
    Canvas canvas(phoneAttitudeWidth, phoneAttitudeHeight);
    cairo_t* cr = canvas.Context();

    RoundedRectanglePath(cr, 0.5, 0.5, phoneAttitudeWidth - 1.0, phoneAttitudeHeight - 1.0, 10.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.55);
    cairo_fill(cr);

    // From the side: the ground, and the phone's long edge leaning back from upright by the forward tilt.
    const double sideX = 52.0;
    const double sideY = 44.0;
    cairo_set_source_rgba(cr, 0.55, 0.75, 0.45, 0.9);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, sideX - 40.0, sideY + 30.0);
    cairo_line_to(cr, sideX + 40.0, sideY + 30.0);
    cairo_stroke(cr);
    const double pitch = static_cast<double>(std::clamp(attitude.pitchDegrees, -180.0f, 180.0f)) * pi / 180.0;
    const double alongX = std::sin(pitch) * 26.0;
    const double alongY = -std::cos(pitch) * 26.0;
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.95);
    cairo_set_line_width(cr, 7.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sideX - alongX, sideY - alongY);
    cairo_line_to(cr, sideX + alongX, sideY + alongY);
    cairo_stroke(cr);

    // From the front: the phone turned by the sideways tilt, a dot marking its bottom edge.
    const double frontX = 148.0;
    const double frontY = 44.0;
    cairo_save(cr);
    cairo_translate(cr, frontX, frontY);
    cairo_rotate(cr, static_cast<double>(std::clamp(attitude.rollDegrees, -180.0f, 180.0f)) * pi / 180.0);
    cairo_set_line_width(cr, 3.0);
    RoundedRectanglePath(cr, -15.0, -27.0, 30.0, 54.0, 5.0);
    cairo_stroke(cr);
    cairo_arc(cr, 0.0, 20.0, 3.0, 0.0, 2.0 * pi);
    cairo_fill(cr);
    cairo_restore(cr);

    // The steering settings speak of the forward tilt as an angle A standing for y = -A / 90.
    char reading[64];
    std::snprintf(reading, sizeof(reading), "tilt %.0f\u00b0   x %+.2f",
                  static_cast<double>(-90.0f * attitude.accelerometer.y),
                  static_cast<double>(attitude.accelerometer.x));
    const Canvas text = painter.Paint(reading, TextStyle{15.0f, false, TextAlign::Center}, phoneAttitudeWidth, 24);
    cairo_set_source_surface(cr, cairo_get_target(text.Context()), 0.0, phoneAttitudeHeight - 28.0);
    cairo_paint(cr);
    return canvas;
}

}  // namespace kite::content

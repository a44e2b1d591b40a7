/*
 * Paints a small picture of how the phone is held and queues it as a quad near the right edge of
 * the screen. Add rounds the readings and compares them with those last painted, so a phone held
 * still reuses the texture it has. On a change, Paint draws a side view, a front view and a line
 * of text into a Cairo image and turns that into the texture.
 */
#include "engine/render/gles3/attitude_indicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <cairo.h>

namespace kite::engine::gles3 {

namespace {

constexpr int pictureWidth = 200;
constexpr int pictureHeight = 112;
constexpr float margin = 12.0f;
constexpr double pi = 3.14159265358979323846;

// NaN and infinity become 0, because lround has no defined result for them.
int Rounded(float value, float scale) {
    return std::isfinite(value) ? static_cast<int>(std::lround(value * scale)) : 0;
}

// Only builds the path; the caller fills or strokes it. Cairo joins each arc to the one before
// with a straight line, which makes the sides.
void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -pi / 2.0, 0.0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0.0, pi / 2.0);
    cairo_arc(cr, x + radius, y + height - radius, radius, pi / 2.0, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3.0 * pi / 2.0);
    cairo_close_path(cr);
}

}  // namespace

void AttitudeIndicator::Paint(const Attitude& attitude) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pictureWidth, pictureHeight);
    cairo_t* cr = cairo_create(surface);

    RoundedRectangle(cr, 0.5, 0.5, pictureWidth - 1.0, pictureHeight - 1.0, 10.0);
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
    // Zero pitch gives the offset (0, -26), an upright phone since y grows downwards; 90 degrees
    // gives (26, 0), lying flat.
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
    // The origin is already at the phone's centre, so it turns in place; the restore below keeps
    // the text unrotated.
    cairo_rotate(cr, static_cast<double>(std::clamp(attitude.rollDegrees, -180.0f, 180.0f)) * pi / 180.0);
    cairo_set_line_width(cr, 3.0);
    RoundedRectangle(cr, -15.0, -27.0, 30.0, 54.0, 5.0);
    cairo_stroke(cr);
    cairo_arc(cr, 0.0, 20.0, 3.0, 0.0, 2.0 * pi);
    cairo_fill(cr);
    cairo_restore(cr);

    // The steering settings speak of the forward tilt as an angle A standing for y = -A / 90.
    char reading[64];
    std::snprintf(reading, sizeof(reading), "tilt %.0f\u00b0   x %+.2f",
                  static_cast<double>(-90.0f * attitude.accelerometer.y),
                  static_cast<double>(attitude.accelerometer.x));
    CairoSurface text = painter_->Paint(reading, TextStyle{15.0f, false, TextAlign::Center}, pictureWidth, 24);
    cairo_set_source_surface(cr, text.get(), 0.0, pictureHeight - 28.0);
    cairo_paint(cr);

    // The context holds its own reference to the surface, so the pixels outlive it and are
    // released only after the texture is made.
    cairo_destroy(cr);
    texture_ = Texture::FromCairoSurface(surface, *log_);
    cairo_surface_destroy(surface);
}

void AttitudeIndicator::Add(QuadBatch& batch, const Attitude& attitude, const Screen& screen) {
    const int pitch = Rounded(attitude.pitchDegrees, 1.0f);
    const int roll = Rounded(attitude.rollDegrees, 1.0f);
    const int x = Rounded(attitude.accelerometer.x, 100.0f);
    const int y = Rounded(attitude.accelerometer.y, 100.0f);
    // Accelerometer values count in hundredths, as the text shows x: 0.231 and 0.234 both give 23
    // and cause no repaint. Without a texture, every call tries to paint again.
    if (texture_ == nullptr || pitch != paintedPitch_ || roll != paintedRoll_ || x != paintedX_ || y != paintedY_) {
        Paint(attitude);
        paintedPitch_ = pitch;
        paintedRoll_ = roll;
        paintedX_ = x;
        paintedY_ = y;
    }
    if (texture_ == nullptr) {
        return;
    }
    // Small screens get a smaller indicator, so it never covers much of the game.
    const float scale = std::clamp(static_cast<float>(std::min(screen.width, screen.height)) / 720.0f, 0.5f, 1.0f);
    // A shorter side of 540 gives scale 0.75 and a 150 by 84 picture; the margin is not scaled.
    const float width = pictureWidth * scale;
    const float height = pictureHeight * scale;
    Quad quad = Quad::Upright(static_cast<float>(screen.width) - margin - width, margin, width, height);
    quad.texture = texture_.get();
    batch.Add(quad);
}

}  // namespace kite::engine::gles3

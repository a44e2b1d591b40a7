/*
 * Paints button faces, a card and slider parts as pictures of the requested size. Each painter
 * makes its own Canvas, draws on its context from back to front and returns the pixels as a
 * Raster, so no state is kept between calls. Measures are fractions of the picture's sides, so the
 * proportions hold as the size changes. The raised buttons share DrawRaisedFace, and the Face it
 * returns tells the caller where a label or frame belongs.
 */
#include "content/art/buttons.h"

#include <cairo.h>

#include <algorithm>

#include "content/art/canvas.h"
#include "content/art/palette.h"
#include "content/art/shapes.h"
#include "content/art/text_painter.h"

namespace kite::content {

namespace {

// In pixels. The height includes a strip at the bottom, 3% of the picture's shorter side, that the
// fill leaves to the lip; whoever lines up with the fill must subtract it.
struct Face {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double radius = 0.0;
};

// A raised face: shadow, a darker lip along the bottom, then the face itself; margins leave room for the shadow.
Face DrawRaisedFace(cairo_t* c, int widthPx, int heightPx, double roundness, base::Color fill, base::Color lip) {
    const double shorter = static_cast<double>(std::min(widthPx, heightPx));
    const double margin = shorter * 0.07;
    // At 400 by 100 the margin is 7 and the face is 386 by 86 at (7, 3.5), leaving 3.5 pixels
    // above and 10.5 below, where the shadow needs more room.
    Face face{margin, margin * 0.5, widthPx - 2.0 * margin, heightPx - 2.0 * margin, shorter * roundness};
    RoundedShadow(c, face.x, face.y, face.width, face.height, face.radius, margin);
    SetSource(c, lip);
    // The lip sits 3% lower and the fill ends 3% short, so a strip of 6% shows: at 100 high the
    // fill ends at 86.5 and the lip at 92.5.
    RoundedRectanglePath(c, face.x, face.y + shorter * 0.03, face.width, face.height, face.radius);
    cairo_fill(c);
    SetSource(c, fill);
    RoundedRectanglePath(c, face.x, face.y, face.width, face.height - shorter * 0.03, face.radius);
    cairo_fill(c);
    return face;
}

}  // namespace

Raster PaintStartButton(int widthPx, int heightPx) {
    Canvas canvas(widthPx, heightPx);
    cairo_t* c = canvas.Context();
    const Face face = DrawRaisedFace(c, widthPx, heightPx, 0.5, palette::green, palette::greenDark);
    SetSource(c, palette::white);
    // Lifted by 2% of the face's height because the fill, without the lip's strip, has its middle
    // slightly above the face's.
    DrawCentredText(c, "START", face.x + face.width / 2.0, face.y + face.height / 2.0 - face.height * 0.02,
                    {.size = face.height * 0.46, .bold = true});
    return canvas.ToRaster();
}

Raster PaintCardBackground(int widthPx, int heightPx) {
    Canvas canvas(widthPx, heightPx);
    cairo_t* c = canvas.Context();
    const double shorter = static_cast<double>(std::min(widthPx, heightPx));
    const double margin = shorter * 0.05;
    const double x = margin;
    const double y = margin * 0.6;
    const double w = widthPx - 2.0 * margin;
    const double h = heightPx - 2.0 * margin;
    const double radius = shorter * 0.08;
    RoundedShadow(c, x, y, w, h, radius, margin);
    SetSource(c, palette::white);
    RoundedRectanglePath(c, x, y, w, h, radius);
    cairo_fill_preserve(c);
    SetSource(c, palette::cardEdge);
    // Below a shorter side of about 84 pixels the fraction would drop under one pixel, so the edge
    // is held at one.
    cairo_set_line_width(c, std::max(1.0, shorter * 0.012));
    cairo_stroke(c);
    // The orange band along the top is the control flag's colour, marking the card as one of the trainer's.
    cairo_save(c);
    // The stroke consumed the path, so it is built again as a clip; this rounds the band's upper
    // corners with the card's. The restore lifts the clip.
    RoundedRectanglePath(c, x, y, w, h, radius);
    cairo_clip(c);
    SetSource(c, palette::orange);
    cairo_rectangle(c, x, y, w, shorter * 0.06);
    cairo_fill(c);
    cairo_restore(c);
    return canvas.ToRaster();
}

Raster PaintButtonBackground(int widthPx, int heightPx) {
    Canvas canvas(widthPx, heightPx);
    cairo_t* c = canvas.Context();
    DrawRaisedFace(c, widthPx, heightPx, 0.22, palette::orange, palette::orangeDark);
    return canvas.ToRaster();
}

Raster PaintOptionButton(int widthPx, int heightPx, bool chosen) {
    Canvas canvas(widthPx, heightPx);
    cairo_t* c = canvas.Context();
    const Face face = DrawRaisedFace(c, widthPx, heightPx, 0.22, chosen ? palette::orange : palette::forest,
                                     chosen ? palette::orangeDark : palette::forestDark);
    const double shorter = static_cast<double>(std::min(widthPx, heightPx));
    const double line = shorter * (chosen ? 0.07 : 0.025);
    SetSource(c, chosen ? palette::white : palette::forestEdge);
    cairo_set_line_width(c, line);
    // A stroke straddles its path, so the path is inset by half the line to keep the frame's outer
    // side on the fill's edge. At 100 high a chosen frame is 7 wide, inset 3.5, and its radius
    // falls from 22 to 18.5.
    RoundedRectanglePath(c, face.x + line / 2.0, face.y + line / 2.0, face.width - line,
                         face.height - shorter * 0.03 - line, std::max(face.radius - line / 2.0, 0.0));
    cairo_stroke(c);
    return canvas.ToRaster();
}

Raster PaintSliderTrack(int widthPx, int heightPx) {
    Canvas canvas(widthPx, heightPx);
    cairo_t* c = canvas.Context();
    const double height = heightPx / 3.0;
    SetSource(c, palette::white);
    RoundedRectanglePath(c, 0.0, (heightPx - height) / 2.0, widthPx, height, height / 2.0);
    cairo_fill(c);
    return canvas.ToRaster();
}

Raster PaintSliderKnob(int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* c = canvas.Context();
    const double side = sizePx;
    const double radius = side * 0.4;
    const double ring = side * 0.08;
    RoundedShadow(c, side / 2.0 - radius, side / 2.0 - radius + side * 0.03, 2.0 * radius, 2.0 * radius, radius,
                  side * 0.06);
    SetSource(c, palette::orange);
    CirclePath(c, side / 2.0, side / 2.0, radius);
    cairo_fill(c);
    SetSource(c, palette::white);
    // The smaller disc leaves the ring uncovered: at 100 pixels the radii are 40 and 32, so 8
    // pixels of orange remain.
    CirclePath(c, side / 2.0, side / 2.0, radius - ring);
    cairo_fill(c);
    return canvas.ToRaster();
}

}  // namespace kite::content

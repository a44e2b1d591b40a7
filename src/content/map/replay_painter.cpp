/*
 * Composes a replay picture: the part of the map around the routes, with the routes drawn on it,
 * and a panel holding the title, key and results table. PaintReplay finds the routes' pixel bounds
 * through the MapFrame, picks the crop, the type scale and the panel's side, and then draws
 * everything on one Canvas. The map and routes are drawn under a shared clip and translation, so
 * both keep the whole map's pixel coordinates; the panel follows once these are undone.
 * SpeedColour serves both the route and the key's colour bar, which keeps the two in agreement.
 * The panel's height is worked out before drawing, so the sums in PaintReplay and the steps down
 * the page in DrawPanel must match.
 */
#include "content/map/replay_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/art/canvas.h"
#include "content/art/palette.h"
#include "content/art/text_painter.h"

namespace kite::content {

namespace {

constexpr base::Color bestBlue = base::Color::FromRgb8(24, 92, 214);
constexpr base::Color worstMark = base::Color::FromRgb8(255, 222, 214);
// The panel's type and rows in pixels, grown with the picture so that they read as well on a large map as on a small
// one.
struct Sizes {
    // PaintReplay keeps this between 1 and 2.5. The sizes below are all multiples of it, so type
    // and rows grow together.
    double scale = 1.0;
    double Title() const { return 40.0 * scale; }
    double Text() const { return 30.0 * scale; }
    double Row() const { return 50.0 * scale; }
    double Column() const { return 150.0 * scale; }
    double Margin() const { return 30.0 * scale; }
    // The key above the table: two lines of type and a colour bar.
    double Key() const { return 150.0 * scale; }
};
// The course's area is shown with this much of the map around it, in map millimetres.
constexpr double surroundMm = 10.0;

void SetColour(cairo_t* context, base::Color colour) {
    cairo_set_source_rgba(context, colour.r, colour.g, colour.b, colour.a);
}

// The map raster's pixels, straight RGBA, as premultiplied ARGB32 on the canvas at (x, y).
void DrawRaster(cairo_t* context, const Raster& raster, double x, double y) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
    // Cairo chooses the stride, which may be more than four bytes times the width, so rows are
    // found by it and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    // Cairo wants a flush before its pixels are written directly and a mark_dirty after, or it may
    // work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int j = 0; j < raster.height; ++j) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(j) * stride);
        for (int i = 0; i < raster.width; ++i) {
            const uint8_t* p = raster.Pixel(i, j);
            const uint32_t a = p[3];
            // Adding 127 before dividing by 255 rounds to the nearest value: 200 at alpha 128
            // gives 25727 / 255, so 100. At alpha 255 the channel comes through unchanged.
            const auto premultiply = [a](uint8_t c) { return (static_cast<uint32_t>(c) * a + 127) / 255; };
            row[i] = (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_set_source_surface(context, surface, x, y);
    cairo_paint(context);
    // The context holds its own reference to the surface as its source, so this gives up only the
    // one taken here.
    cairo_surface_destroy(surface);
}

// Adds the points to the current path as an open line and leaves the stroking to the caller. An
// empty list adds nothing.
void Polyline(cairo_t* context, const MapFrame& frame, const std::vector<base::Vector2>& points) {
    for (size_t k = 0; k < points.size(); ++k) {
        const base::Vector2 p = frame.ToPixel(points[k]);
        if (k == 0) {
            cairo_move_to(context, p.x, p.y);
        } else {
            cairo_line_to(context, p.x, p.y);
        }
    }
}

void DrawBestRoutes(cairo_t* context, const MapFrame& frame, const ReplayPicture& picture) {
    // Butt caps keep the gaps at full size. Round caps would add 0.2 mm to both ends of a 0.4 mm
    // wide dash and cut the 0.8 mm gap to half.
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    const double dash[] = {frame.Mm(1.6), frame.Mm(0.8)};
    for (const std::vector<base::Vector2>& route : picture.bestRoutes) {
        // A white casing under the dashes keeps them apart from the map's own blue.
        cairo_set_dash(context, nullptr, 0, 0.0);
        Polyline(context, frame, route);
        cairo_set_source_rgba(context, 1.0, 1.0, 1.0, 0.85);
        // The casing is 0.75 mm wide under a 0.4 mm line, so about 0.17 mm of white shows on
        // either side.
        cairo_set_line_width(context, frame.Mm(0.75));
        cairo_stroke(context);
        cairo_set_dash(context, dash, 2, 0.0);
        // cairo_stroke clears the path, so the route has to be laid down again for the dashes.
        Polyline(context, frame, route);
        SetColour(context, bestBlue);
        cairo_set_line_width(context, frame.Mm(0.4));
        cairo_stroke(context);
    }
    // DrawRoute sets no dash of its own and relies on solid lines being restored here.
    cairo_set_dash(context, nullptr, 0, 0.0);
}

void DrawRoute(cairo_t* context, const MapFrame& frame, const ReplayPicture& picture) {
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    // A dark edge under the whole route, then each stretch in its speed's colour.
    Polyline(context, frame, picture.route);
    SetColour(context, palette::ink);
    cairo_set_line_width(context, frame.Mm(0.85));
    cairo_stroke(context);
    // The coloured line is 0.3 mm narrower than the dark one beneath it, which leaves an edge of
    // 0.15 mm on each side.
    cairo_set_line_width(context, frame.Mm(0.55));
    for (size_t k = 1; k < picture.route.size(); ++k) {
        // speeds[k - 1] belongs to the stretch from point k - 1 to point k, so a route of three
        // points uses two speeds. A stretch without a speed is given fullSpeed.
        const float speed = k - 1 < picture.speeds.size() ? picture.speeds[k - 1] : picture.fullSpeed;
        const base::Vector2 a = frame.ToPixel(picture.route[k - 1]);
        const base::Vector2 b = frame.ToPixel(picture.route[k]);
        cairo_move_to(context, a.x, a.y);
        cairo_line_to(context, b.x, b.y);
        SetColour(context, SpeedColour(speed, picture.fullSpeed));
        // Each stretch is stroked separately because a cairo stroke has one source colour. The
        // round caps close the joints where two stretches meet at an angle.
        cairo_stroke(context);
    }
}

// The title, the key and the table, from (x, y) in a panel width wide.
void DrawPanel(cairo_t* context, const ReplayPicture& picture, const Sizes& sizes, double x, double y, double width) {
    const double titleSize = sizes.Title();
    const double textSize = sizes.Text();
    const double rowHeight = sizes.Row();
    const double columnWidth = sizes.Column();
    const double unit = sizes.scale;
    SetColour(context, palette::ink);
    DrawCentredText(context, picture.title, x + width / 2.0, y + titleSize * 0.7, TextDef{titleSize, true});
    // From here y is a running position down the panel, and each block moves it on by its own
    // height.
    y += titleSize * 1.6;
    // The key: the best route's dashes, and the colour bar of speeds.
    const double keyLeft = x + width * 0.08;
    const double keyLine = width * 0.22;
    const double dash[] = {24.0 * unit, 12.0 * unit};
    cairo_set_dash(context, dash, 2, 0.0);
    cairo_move_to(context, keyLeft, y + 20.0 * unit);
    cairo_line_to(context, keyLeft + keyLine, y + 20.0 * unit);
    SetColour(context, bestBlue);
    cairo_set_line_width(context, 6.0 * unit);
    cairo_stroke(context);
    cairo_set_dash(context, nullptr, 0, 0.0);
    SetColour(context, palette::ink);
    DrawCentredText(context, "Best route", keyLeft + keyLine + width * 0.25, y + 20.0 * unit, TextDef{textSize, false});
    y += 60.0 * unit;
    constexpr int steps = 48;
    const double barWidth = keyLine;
    for (int k = 0; k < steps; ++k) {
        // Samples the middle of each step: the first of 48 stands for a share of about 0.01 and
        // the last for about 0.99.
        const float share = (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
        SetColour(context, SpeedColour(share, 1.0f));
        // The extra half pixel overlaps the next step, so that no pale seams show between the
        // smoothed edges.
        cairo_rectangle(context, keyLeft + barWidth * k / steps, y + 8.0 * unit, barWidth / steps + 0.5, 24.0 * unit);
        cairo_fill(context);
    }
    SetColour(context, palette::ink);
    DrawCentredText(context, "Your route: slow to full speed", keyLeft + keyLine + width * 0.33, y + 20.0 * unit,
                    TextDef{textSize, false});
    // This step and the 60 units before it add up to the 150 of Sizes::Key, which PaintReplay
    // counts into the panel's height. Change them together.
    y += 90.0 * unit;
    // The table, each column centred.
    if (picture.table.empty()) {
        return;
    }
    // The heading row fixes the number of columns. Cells beyond it in a longer row are not drawn,
    // and a shorter row leaves its last columns blank.
    const size_t columns = picture.table.front().size();
    const double tableWidth = static_cast<double>(columns) * columnWidth;
    const double left = x + (width - tableWidth) / 2.0;
    for (size_t row = 0; row < picture.table.size(); ++row) {
        const double top = y + static_cast<double>(row) * rowHeight;
        // Compared as int, so a negative worstRow matches no row. This test comes before the
        // striping, so the worst row takes its own tint even where a stripe would fall.
        if (static_cast<int>(row) == picture.worstRow) {
            SetColour(context, worstMark);
            cairo_rectangle(context, left, top, tableWidth, rowHeight);
            cairo_fill(context);
            SetColour(context, palette::red);
            cairo_rectangle(context, left, top, 10.0 * unit, rowHeight);
            cairo_fill(context);
        } else if (row % 2 == 1) {
            cairo_set_source_rgba(context, 0.0, 0.0, 0.0, 0.05);
            cairo_rectangle(context, left, top, tableWidth, rowHeight);
            cairo_fill(context);
        }
        SetColour(context, row == 0 ? palette::forest : palette::ink);
        for (size_t column = 0; column < picture.table[row].size() && column < columns; ++column) {
            DrawCentredText(context, picture.table[row][column],
                            left + (static_cast<double>(column) + 0.5) * columnWidth, top + rowHeight / 2.0,
                            TextDef{textSize, row == 0 || static_cast<int>(row) == picture.worstRow});
        }
    }
    // A rule under the heading.
    SetColour(context, palette::ink);
    // Drawn after the rows, since the fill of the first row below the heading would otherwise
    // cover the lower half of the rule.
    cairo_set_line_width(context, 2.0 * unit);
    cairo_move_to(context, left, y + rowHeight);
    cairo_line_to(context, left + tableWidth, y + rowHeight);
    cairo_stroke(context);
}

}  // namespace

// Blends red to yellow over the lower half of the range and yellow to green over the upper half. A
// speed of 3 with a full speed of 4 is a share of 0.75, halfway between yellow and green. Speeds
// beyond the range are clamped to its ends.
base::Color SpeedColour(float speed, float fullSpeed) {
    // A full speed of zero or less, or a speed that is not finite, counts as the slowest. The
    // check also keeps NaN out of clamp, which would pass it through.
    const float share = fullSpeed > 0.0f && std::isfinite(speed) ? std::clamp(speed / fullSpeed, 0.0f, 1.0f) : 0.0f;
    constexpr base::Color slow = base::Color::FromRgb8(215, 25, 28);
    constexpr base::Color half = base::Color::FromRgb8(250, 200, 20);
    constexpr base::Color full = base::Color::FromRgb8(26, 150, 65);
    const auto mix = [](base::Color a, base::Color b, float t) {
        return base::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
    };
    // At exactly 0.5 the second blend starts from the middle colour, where the first one ends, so
    // there is no jump.
    return share < 0.5f ? mix(slow, half, share * 2.0f) : mix(half, full, (share - 0.5f) * 2.0f);
}

Raster PaintReplay(const Raster& map, const MapFrame& frame, const ReplayPicture& picture) {
    // Besides having nothing to show, an empty map would give the clamps below an upper limit
    // under their lower one.
    if (map.width <= 0 || map.height <= 0) {
        return {};
    }
    // The part of the map the routes cover, with some of the ground around them; the whole map without routes.
    double x0 = map.width;
    // The bounds start inside out, with the minimum at the far edge and the maximum at zero.
    // Without any points they stay that way, and the test further down then keeps the whole map.
    double y0 = map.height;
    double x1 = 0.0;
    double y1 = 0.0;
    const auto cover = [&](base::Vector2 world) {
        const base::Vector2 p = frame.ToPixel(world);
        x0 = std::min(x0, static_cast<double>(p.x));
        y0 = std::min(y0, static_cast<double>(p.y));
        x1 = std::max(x1, static_cast<double>(p.x));
        y1 = std::max(y1, static_cast<double>(p.y));
    };
    std::for_each(picture.route.begin(), picture.route.end(), cover);
    for (const std::vector<base::Vector2>& route : picture.bestRoutes) {
        std::for_each(route.begin(), route.end(), cover);
    }
    int left = 0;
    int top = 0;
    int shownWidth = map.width;
    int shownHeight = map.height;
    if (x1 >= x0 && y1 >= y0) {
        const double surround = frame.Mm(surroundMm);
        // With x0 = 100, x1 = 400 and a surround of 60 on a map 1000 wide, left is 40 and the
        // right edge 460, so 420 pixels are shown. The clamps keep the crop on the map and at
        // least one pixel wide and high, even for routes that lie off it.
        left = std::clamp(static_cast<int>(std::floor(x0 - surround)), 0, map.width - 1);
        top = std::clamp(static_cast<int>(std::floor(y0 - surround)), 0, map.height - 1);
        shownWidth = std::clamp(static_cast<int>(std::ceil(x1 + surround)), left + 1, map.width) - left;
        shownHeight = std::clamp(static_cast<int>(std::ceil(y1 + surround)), top + 1, map.height) - top;
    }
    // A wide or square crop gets the panel on its right, a tall one gets it underneath, which
    // keeps the whole picture from growing too long.
    const bool beside = shownWidth >= shownHeight;
    Sizes sizes;
    // A longer side of 1500 pixels or less gives 1, 3000 gives 2, and from 3750 on it stays at
    // 2.5.
    sizes.scale = std::clamp(std::max(shownWidth, shownHeight) / 1500.0, 1.0, 2.5);
    const size_t columns = picture.table.empty() ? 0 : picture.table.front().size();
    // At scale 1, five columns need 5 * 150 + 60 = 810 and the minimum of 900 holds; six need 960
    // and widen the panel.
    const double panelWidth =
        std::max(900.0 * sizes.scale, static_cast<double>(columns) * sizes.Column() + 2.0 * sizes.Margin());
    // The same title step, key and rows that DrawPanel moves through, with a margin above and
    // below.
    const double panelHeight = sizes.Title() * 1.6 + sizes.Key() +
                               static_cast<double>(picture.table.size()) * sizes.Row() + 2.0 * sizes.Margin();
    const int width = std::min(Canvas::maxSide, beside ? shownWidth + static_cast<int>(panelWidth)
                                                       : std::max(shownWidth, static_cast<int>(panelWidth)));
    const int height = std::min(Canvas::maxSide, beside ? std::max(shownHeight, static_cast<int>(panelHeight))
                                                        : shownHeight + static_cast<int>(panelHeight));
    const Canvas canvas(width, height);
    cairo_t* context = canvas.Context();
    SetColour(context, palette::paper);
    cairo_paint(context);
    cairo_save(context);
    cairo_rectangle(context, 0.0, 0.0, shownWidth, shownHeight);
    // The clip is set before the translation, so its rectangle is in canvas pixels. It keeps the
    // rest of the map raster and the routes' strokes out of the panel.
    cairo_clip(context);
    // Moves the crop's corner to the canvas origin, so that positions from frame.ToPixel, measured
    // on the whole map, land in the right place.
    cairo_translate(context, -left, -top);
    DrawRaster(context, map, 0.0, 0.0);
    DrawBestRoutes(context, frame, picture);
    // Drawn after the best routes, so the runner's own route stays on top where they coincide.
    DrawRoute(context, frame, picture);
    // Ends the clip and the translation; the panel is placed in plain canvas pixels and would
    // otherwise be cut off.
    cairo_restore(context);
    if (beside) {
        DrawPanel(context, picture, sizes, shownWidth + sizes.Margin(), sizes.Margin(),
                  panelWidth - 2.0 * sizes.Margin());
    } else {
        // Underneath, the panel takes the full canvas width, which can be more than panelWidth
        // when the crop is wider.
        DrawPanel(context, picture, sizes, sizes.Margin(), shownHeight + sizes.Margin(), width - 2.0 * sizes.Margin());
    }
    return canvas.ToRaster();
}

}  // namespace kite::content

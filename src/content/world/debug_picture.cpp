/*
 * Draws a world to a PNG in two layers: each pixel is first coloured from the heights and ground
 * classes, then cairo draws water, tracks, objects and numbers over it. WriteDebugPicture checks
 * the settings, creates the surface and hands it to a Painter, whose Raster writes the pixel
 * memory directly and whose Vectors goes through a cairo context. Raster has to run first, since
 * it overwrites the whole picture. Both layers use the same mapping between world and pixels, so
 * contours and objects line up.
 */
#include "content/world/debug_picture.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kite::content {

namespace {

struct Rgb {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
};

// Close to the printed map's colours, indexed by GroundClass.
constexpr std::array<Rgb, groundClassCount> classColours = {{
    {1.0f, 1.0f, 1.0f},     // open forest
    {0.78f, 0.89f, 0.78f},  // slow running
    {0.56f, 0.80f, 0.58f},  // walk
    {0.18f, 0.70f, 0.34f},  // fight
    {1.0f, 0.75f, 0.31f},   // open land
    {1.0f, 0.87f, 0.64f},   // rough open
    {0.55f, 0.78f, 0.92f},  // marsh
    {0.0f, 0.68f, 0.94f},   // water
    {0.35f, 0.35f, 0.35f},  // path
    {0.80f, 0.55f, 0.35f},  // road
}};

// Keeps references to the world and the settings, so both have to outlive it. Line, Box and Dot
// only add to cairo's current path; nothing shows until the caller strokes or fills it.
class Painter {
public:
    Painter(const World& world, const DebugPictureDef& def) : world_(world), def_(def) {
        const Heightfield& h = world.heights;
        // N height samples span N - 1 metres, so 501 samples at 2 pixels per metre make 1000
        // pixels. A fraction of a pixel is dropped.
        width_ = static_cast<int>(static_cast<float>(h.Width() - 1) * def.pixelsPerMetre);
        height_ = static_cast<int>(static_cast<float>(h.Depth() - 1) * def.pixelsPerMetre);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The inverse of ToPixel. Pixel rows run down while world y runs up, hence height_ - py: in a
    // picture 1000 pixels high at 2 per metre, py = 0 lies 500 m above the origin's y and py =
    // 1000 lies on it.
    base::Vector2 ToWorld(double px, double py) const {
        const base::Vector2 o = world_.heights.Origin();
        return {o.x + static_cast<float>(px) / def_.pixelsPerMetre,
                o.y + static_cast<float>(height_ - py) / def_.pixelsPerMetre};
    }

    void ToPixel(base::Vector2 p, double& px, double& py) const {
        const base::Vector2 o = world_.heights.Origin();
        px = static_cast<double>((p.x - o.x) * def_.pixelsPerMetre);
        py = static_cast<double>(height_) - static_cast<double>((p.y - o.y) * def_.pixelsPerMetre);
    }

    void Raster(unsigned char* data, int stride) const {
        // The contour band of each pixel, found for the whole picture first so that the second
        // pass can compare neighbours without sampling heights again. With an interval of 2.5, a
        // height of 12.4 falls in band 4 and 12.6 in band 5.
        std::vector<float> levels(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.0f);
        for (int py = 0; py < height_; ++py) {
            for (int px = 0; px < width_; ++px) {
                const base::Vector2 p = ToWorld(px + 0.5, py + 0.5);
                levels[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)] =
                    std::floor(world_.heights.HeightAt(p.x, p.y) / def_.contourInterval);
            }
        }
        for (int py = 0; py < height_; ++py) {
            // stride counts bytes and may exceed four per pixel, so the row is located before the
            // cast.
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(py) * stride);
            for (int px = 0; px < width_; ++px) {
                const base::Vector2 p = ToWorld(px + 0.5, py + 0.5);
                // The ground's normal is (-g.x, 1, -g.y), which leans downhill; length below
                // brings it to unit size.
                const base::Vector2 g = world_.heights.Gradient(p.x, p.y);
                // Light from the north-west, as on shaded relief maps.
                const float nx = -g.x;
                const float nz = -g.y;
                const float length = std::sqrt(nx * nx + 1.0f + nz * nz);
                // The light direction (-0.6, 1, 0.6) is about 1.31 long, so dividing by 1.17
                // brightens the result: flat ground gets 0.85, and slopes squarely facing the
                // light pass 1 and are clamped.
                const float shade = std::clamp((-0.6f * nx + 0.6f * nz + 1.0f) / (length * 1.17f), 0.0f, 1.0f);
                const Rgb base = classColours[static_cast<size_t>(world_.ground.ClassAt(p.x, p.y))];
                // Ground turned away from the light keeps 45% of its class colour; flat ground
                // gets about 92%.
                const float light = 0.45f + 0.55f * shade;
                Rgb c{base.r * light, base.g * light, base.b * light};
                const size_t k = static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px);
                const float level = levels[k];
                // A contour runs where the band changes. Looking only right and down marks one
                // side of the change, which keeps the line thin, and the last column and row have
                // no such neighbour to read.
                const bool edgeRight = px + 1 < width_ && levels[k + 1] != level;
                const bool edgeDown = py + 1 < height_ && levels[k + static_cast<size_t>(width_)] != level;
                if (edgeRight || edgeDown) {
                    // A contour's height is the lower limit of the band above it, so the highest
                    // band compared decides. At an interval of 2.5, bands 3 and 4 meet at 10 m and
                    // 4 % 4 == 0 gives a dark index line; bands 4 and 5 meet at 12.5 m and give an
                    // ordinary one.
                    const float top = std::max(level, edgeRight ? levels[k + 1] : level);
                    const bool index =
                        static_cast<int>(std::max(top, edgeDown ? levels[k + static_cast<size_t>(width_)] : top)) % 4 ==
                        0;
                    c = index ? Rgb{0.55f, 0.25f, 0.05f} : Rgb{0.81f, 0.45f, 0.09f};
                }
                const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
                // Cairo's ARGB32 holds native-endian words with colour premultiplied by alpha; at
                // full alpha the colour stays as it is.
                row[px] = 0xFF000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
            }
        }
    }

    // Starts a separate piece of the path each time, so many lines can be gathered and stroked at
    // once. An empty list adds nothing.
    void Line(cairo_t* cr, const std::vector<base::Vector2>& points) const {
        for (size_t k = 0; k < points.size(); ++k) {
            double x = 0.0;
            double y = 0.0;
            ToPixel(points[k], x, y);
            if (k == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
    }

    void Box(cairo_t* cr, base::Vector3 centre, base::Vector2 axis, float halfLength, float halfWidth) const {
        const base::Vector2 c{centre.x, centre.z};
        // The axis turned a quarter clockwise: (0, 1) gives (1, 0). The half sizes are true metres
        // only if axis has unit length.
        const base::Vector2 right{axis.y, -axis.x};
        Line(cr, {c + axis * halfLength + right * halfWidth, c + axis * halfLength - right * halfWidth,
                  c - axis * halfLength - right * halfWidth, c - axis * halfLength + right * halfWidth});
        cairo_close_path(cr);
    }

    // The radius is in pixels, unlike the position, so callers scale metres themselves and can set
    // a least size.
    void Dot(cairo_t* cr, base::Vector2 p, double radius) const {
        double x = 0.0;
        double y = 0.0;
        ToPixel(p, x, y);
        // Without this cairo would join the arc to the previous point by a straight line,
        // stringing the dots together.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, 0.0, 2.0 * 3.14159265358979);
    }

    // Digits as seven strokes, so the picture needs no fonts.
    static void Number(cairo_t* cr, double x, double y, double height, int number) {
        // Segments a to g of each digit, as bits.
        constexpr int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
        // number must not be negative: each character indexes the table by its distance from '0'.
        const std::string digits = std::to_string(number);
        const double w = height * 0.5;
        for (const char digit : digits) {
            const int bits = segments[digit - '0'];
            const double half = height * 0.5;
            // Bit k of a digit's pattern draws ends[k], so the order here must match the bits. The
            // ends are measured from the digit's top left, while y is its bottom, hence y - height
            // below.
            const double ends[7][4] = {{0, 0, w, 0},           {w, 0, w, half},      {w, half, w, height},
                                       {0, height, w, height}, {0, half, 0, height}, {0, 0, 0, half},
                                       {0, half, w, half}};
            for (int k = 0; k < 7; ++k) {
                if ((bits & (1 << k)) != 0) {
                    cairo_move_to(cr, x + ends[k][0], y - height + ends[k][1]);
                    cairo_line_to(cr, x + ends[k][2], y - height + ends[k][3]);
                }
            }
            // At a height of 10 a digit is 5 wide and the next starts 8 further on.
            x += w * 1.6;
        }
        cairo_stroke(cr);
    }

    // Later items cover earlier ones, so the order of the steps is the order of the layers,
    // numbers on top. The context keeps colour, width and dash from step to step, while each
    // stroke or fill empties the path; a step that is moved may inherit other settings. Sizes are
    // mostly metres times scale with a least value in pixels, so that thin things survive at small
    // scales.
    void Vectors(cairo_t* cr, const std::vector<CatalogueAnchor>& anchors) const {
        const double scale = static_cast<double>(def_.pixelsPerMetre);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (def_.trees) {
            cairo_set_source_rgba(cr, 0.0, 0.3, 0.0, 0.35);
            for (const Tree& tree : world_.trees) {
                Dot(cr, {tree.position.x, tree.position.z}, std::max(0.6, 0.35 * scale));
            }
            // One fill for all the trees: overlapping dots merge into one shape instead of adding
            // up their opacity.
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 0.1, 0.45, 0.1, 0.25);
            for (const Bush& bush : world_.bushes) {
                Dot(cr, {bush.position.x, bush.position.z}, std::max(0.6, static_cast<double>(bush.radius) * scale));
            }
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.0, 0.45, 0.9);
        for (const Stream& stream : world_.streams) {
            std::vector<base::Vector2> line;
            for (const base::Vector3& p : stream.points) {
                line.push_back({p.x, p.z});
            }
            // At 2 pixels per metre a stream 1.5 m wide is drawn 3 pixels wide, and a river of 10
            // m only 6.
            cairo_set_line_width(
                cr, std::max(1.5, static_cast<double>(stream.width) * scale * (stream.isRiver ? 0.3 : 1.0)));
            Line(cr, line);
            cairo_stroke(cr);
        }
        for (const Track& track : world_.tracks) {
            cairo_set_line_width(cr, std::max(1.0, static_cast<double>(track.width) * scale * 0.6));
            if (track.kind == TrackKind::Road) {
                cairo_set_source_rgb(cr, 0.2, 0.1, 0.0);
            } else {
                const double length = track.kind == TrackKind::SmallPath ? 2.0 : 4.0;
                const double dash[] = {length * scale, 1.0 * scale};
                cairo_set_dash(cr, dash, 2, 0.0);
                cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
            }
            Line(cr, track.points);
            cairo_stroke(cr);
            // The dash would otherwise carry over to a road that follows and to all later strokes.
            cairo_set_dash(cr, nullptr, 0, 0.0);
        }
        for (const Crossing& crossing : world_.crossings) {
            cairo_set_source_rgb(cr, crossing.kind == CrossingKind::Bridge ? 0.5 : 0.2, 0.0,
                                 crossing.kind == CrossingKind::Bridge ? 0.0 : 0.6);
            cairo_set_line_width(cr, static_cast<double>(crossing.width) * scale);
            Line(cr, {{crossing.a.x, crossing.a.z}, {crossing.b.x, crossing.b.z}});
            cairo_stroke(cr);
        }
        // This black stays in force for the cliffs, boulders, buildings, ruins and fences.
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_set_line_width(cr, std::max(1.0, 0.6 * scale));
        for (const Cliff& cliff : world_.cliffs) {
            Line(cr, {{cliff.a.x, cliff.a.z}, {cliff.b.x, cliff.b.z}});
            const base::Vector2 middle{(cliff.a.x + cliff.b.x) * 0.5f, (cliff.a.z + cliff.b.z) * 0.5f};
            // A tick from the middle of the cliff shows which way it faces.
            Line(cr, {middle, middle + cliff.outward * 1.5f});
        }
        cairo_stroke(cr);
        for (const Boulder& boulder : world_.boulders) {
            Dot(cr, {boulder.position.x, boulder.position.z},
                std::max(1.0, static_cast<double>(boulder.radius) * scale));
        }
        cairo_fill(cr);
        for (const Building& building : world_.buildings) {
            Box(cr, building.centre, building.axis, building.halfLength, building.halfWidth);
        }
        cairo_fill(cr);
        cairo_set_line_width(cr, std::max(1.0, 0.5 * scale));
        // Ruins use the same shape as buildings but are stroked, so an outline tells them from the
        // solid buildings.
        for (const Ruin& ruin : world_.ruins) {
            Box(cr, ruin.centre, ruin.axis, ruin.halfLength, ruin.halfWidth);
        }
        cairo_stroke(cr);
        cairo_set_line_width(cr, std::max(1.0, 0.4 * scale));
        for (const Fence& fence : world_.fences) {
            // Fences flagged as edge are left out; the edge is drawn below from its own pieces,
            // coloured by kind.
            if (!fence.isEdge) {
                Line(cr, fence.points);
            }
        }
        cairo_stroke(cr);
        cairo_set_line_width(cr, std::max(2.0, 1.5 * scale));
        for (const EdgePiece& piece : world_.edge) {
            if (piece.kind == EdgeKind::Fence) {
                cairo_set_source_rgb(cr, 0.6, 0.0, 0.6);
            } else {
                cairo_set_source_rgb(cr, 0.0, 0.2, 0.6);
            }
            Line(cr, {piece.a, piece.b});
            cairo_stroke(cr);
        }
        const double digitHeight = std::max(7.0, 4.0 * scale);
        for (const Feature& feature : world_.features) {
            cairo_set_source_rgb(cr, 0.85, 0.0, 0.1);
            cairo_set_line_width(cr, 1.0);
            // At least 1 m each way from the centre, so that a tiny feature, or one with no size,
            // still shows as a box.
            Box(cr, feature.position, feature.axis, std::max(feature.halfLength, 1.0f),
                std::max(feature.halfWidth, 1.0f));
            cairo_stroke(cr);
            double x = 0.0;
            double y = 0.0;
            ToPixel({feature.position.x, feature.position.z}, x, y);
            cairo_set_line_width(cr, 1.5);
            Number(cr, x + 2.0, y - 2.0, digitHeight, static_cast<int>(feature.symbol));
        }
        for (size_t k = 0; k < anchors.size(); ++k) {
            const CatalogueAnchor& anchor = anchors[k];
            cairo_set_source_rgb(cr, 0.65, 0.15, 0.75);
            cairo_set_line_width(cr, 2.0);
            Dot(cr, {anchor.position.x, anchor.position.z}, 6.0 * scale);
            cairo_stroke(cr);
            double x = 0.0;
            double y = 0.0;
            ToPixel({anchor.position.x, anchor.position.z}, x, y);
            cairo_set_line_width(cr, 1.2);
            // The number is the anchor's index, counted from 0, and starts 7 m to the right, clear
            // of the 6 m circle.
            Number(cr, x + 7.0 * scale, y + 3.0 * scale, digitHeight * 0.8, static_cast<int>(k));
        }
    }

private:
    const World& world_;
    const DebugPictureDef& def_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

bool WriteDebugPicture(const World& world, const std::vector<CatalogueAnchor>& anchors, const std::string& path,
                       const DebugPictureDef& def) {
    // Written as negated comparisons so that NaN is refused too. Raster and ToWorld divide by
    // these two values.
    if (world.heights.Width() < 2 || !(def.pixelsPerMetre > 0.0f) || !(def.contourInterval > 0.0f)) {
        return false;
    }
    const Painter painter(world, def);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, painter.Width(), painter.Height());
    // On failure cairo returns a surface in an error state rather than null, and it still has to
    // be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // Direct access to the pixels has to sit between these calls: the flush finishes pending
    // drawing, and marking the surface dirty tells cairo to drop anything it cached before the
    // context draws on top.
    cairo_surface_flush(surface);
    painter.Raster(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    painter.Vectors(cr, anchors);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace kite::content

// Drawing on a map picture in world coordinates with sizes in map millimetres: the Cairo calls every map layer makes.
#pragma once

#include <vector>

#include "base/color.h"
#include "base/vector2.h"
#include "content/art/cairo_types.h"
#include "content/map/map_frame.h"

namespace kite::content {

// How a stroke's open ends and its corners are drawn.
enum class LineCap { round, butt };
enum class LineJoin { round, miter };

struct StrokeDef {
    double widthMm = 0.2;
    // Dash and gap lengths in map millimetres; no dash draws a solid line.
    double dashMm = 0.0;
    double gapMm = 0.0;
    // How far into the first dash the line begins.
    double dashOffsetMm = 0.0;
    LineCap cap = LineCap::round;
    LineJoin join = LineJoin::round;
};

class MapPen final {
public:
    // The context draws in picture pixels with its origin at the top left; the pen only adds paths to it and strokes
    // or fills them.
    MapPen(cairo_t* context, const MapFrame& frame) : context_(context), frame_(frame) {}

    cairo_t* Context() const { return context_; }
    const MapFrame& Frame() const { return frame_; }
    double Px(double millimetres) const { return frame_.Mm(millimetres); }
    base::Vector2 ToPixel(base::Vector2 world) const { return frame_.ToPixel(world); }

    void SetColor(base::Color color) const;
    void MoveTo(base::Vector2 world) const;
    void LineTo(base::Vector2 world) const;
    // Adds the line as one sub-path.
    void Line(const std::vector<base::Vector2>& world, bool closed) const;
    // Adds a circle of a radius in map millimetres around a world point.
    void Circle(base::Vector2 world, double radiusMm) const;

    void Stroke(base::Color color, const StrokeDef& def) const;
    void Fill(base::Color color) const;
    // A filled disc.
    void Dot(base::Vector2 world, double diameterMm, base::Color color) const;

    // Short lines off a line, every `spacingMm` along it from `startMm` on, on the side given by `side` (+1 right of
    // the running direction, -1 left), each `lengthMm` long and leaning `slant` of its length forward (0: square to
    // the line); added to the path, not stroked.
    struct TagDef {
        double startMm = 0.0;
        double spacingMm = 1.0;
        double lengthMm = 0.5;
        double side = 1.0;
        double slant = 0.0;
    };
    void Tags(const std::vector<base::Vector2>& world, const TagDef& def) const;

private:
    cairo_t* context_ = nullptr;
    MapFrame frame_;
};

}  // namespace kite::content

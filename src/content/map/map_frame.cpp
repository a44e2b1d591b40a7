/*
 * Maps world metres to picture pixels and back from one corner, one density and one size, and
 * derives those values from an outline. FrameOfWorld looks up a world's description and passes its
 * edge to FrameAround, which sets the fields all the conversions read. World y grows upward and
 * pixel y downward, so ToPixel and ToWorld both flip y against the picture's height and undo each
 * other, up to rounding.
 */
#include "content/map/map_frame.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/world/world_catalogue.h"

namespace kite::content {

base::Vector2 MapFrame::ToPixel(base::Vector2 world) const {
    return {(world.x - origin.x) * pixelsPerMetre, static_cast<float>(height) - (world.y - origin.y) * pixelsPerMetre};
}

base::Vector2 MapFrame::ToWorld(base::Vector2 pixel) const {
    return {origin.x + pixel.x / pixelsPerMetre, origin.y + (static_cast<float>(height) - pixel.y) / pixelsPerMetre};
}

float MapFrame::MetresWide() const {
    return static_cast<float>(width) / pixelsPerMetre;
}

float MapFrame::MetresHigh() const {
    return static_cast<float>(height) / pixelsPerMetre;
}

double MapFrame::Mm(double millimetres) const {
    return millimetres * static_cast<double>(pixelsPerMetre) * static_cast<double>(map_style::metresPerMillimetre);
}

base::Vector2 MapFrame::PivotAtWorldOrigin() const {
    // A frame without a size would make the divisions below divide by zero.
    if (width <= 0 || height <= 0) {
        return {};
    }
    return {-origin.x / MetresWide(), -origin.y / MetresHigh()};
}

bool MapFrame::Contains(base::Vector2 world) const {
    const base::Vector2 p = ToPixel(world);
    // All four borders count as inside, so a point exactly on the right edge passes although its x
    // equals the width, one past the last pixel column.
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(width) && p.y <= static_cast<float>(height);
}

MapFrame FrameAround(const std::vector<base::Vector2>& outline, float pixelsPerMetre) {
    MapFrame frame;
    frame.pixelsPerMetre = pixelsPerMetre;
    // Written as a negation so that a NaN density is refused along with zero and negative ones.
    // The frame returned keeps width and height 0, which callers can test for.
    if (outline.empty() || !(pixelsPerMetre > 0.0f)) {
        return frame;
    }
    base::Vector2 lo = outline.front();
    base::Vector2 hi = lo;
    for (const base::Vector2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Floor here and ceil below both round outward, so the margins can grow but not shrink: an
    // outline from x = 2.5 to 10.5 gives -13 to 26, 39 m wide.
    frame.origin = {std::floor(lo.x - mapMargin), std::floor(lo.y - mapFootMargin)};
    const float far = std::ceil(hi.x + mapMargin);
    const float top = std::ceil(hi.y + mapMargin);
    frame.width = static_cast<int>(std::lround((far - frame.origin.x) * pixelsPerMetre));
    frame.height = static_cast<int>(std::lround((top - frame.origin.y) * pixelsPerMetre));
    return frame;
}

MapFrame FrameOfWorld(std::string_view worldName) {
    const std::optional<WorldDescription> description = DescribeWorld(worldName);
    if (!description.has_value()) {
        return {};
    }
    return FrameAround(description->edge);
}

}  // namespace kite::content

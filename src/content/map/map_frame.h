// Where a map picture lies in the world: its south-west corner, its pixel density and its size.
//
// The map picture's local units are world metres: picture x is world x (east), picture y is world z (north). The run
// screen shows it as the "MAP" image like this:
//  * the "MAP" object's rectangle is MetresWide() x MetresHigh() local units with its pivot at
//    PivotAtWorldOrigin(), so that the local point (x, y) is the world point (x, z) and the pivot is the world
//    origin. The marker rules (the point p at local (p.x + handX, p.z + handY); the runner at (X + x, Z + y)) then
//    hold with handX = handY = 0 and a runner marker that starts at local (0, 0); both markers are children of "MAP";
//  * the object's scale is the screen pixels one metre takes, pixelsPerMetre x W / 1920 on a screen W pixels wide:
//    one picture pixel is then one screen pixel of a 1920-pixel-wide screen and the map reads at its virtual scale
//    (map_style.h). A parent's scale (the screen's aspect) multiplies in as usual.
#pragma once

#include <string_view>
#include <vector>

#include "base/vector2.h"
#include "content/map/map_style.h"

namespace kite::content {

struct MapFrame {
    // World (x, z) of the picture's bottom-left corner.
    base::Vector2 origin;
    float pixelsPerMetre = map_style::pixelsPerMetre;
    int width = 0;
    int height = 0;

    // Picture pixels from the top-left corner (x right, y down; pixel (i, j) covers [i, i + 1) x [j, j + 1)).
    base::Vector2 ToPixel(base::Vector2 world) const;
    base::Vector2 ToWorld(base::Vector2 pixel) const;
    float MetresWide() const;
    float MetresHigh() const;
    // Picture pixels for a length in map millimetres.
    double Mm(double millimetres) const;
    // The pivot, as a share of the picture's width and height from its bottom-left corner, that lies on the world
    // origin; outside 0..1 when the origin lies off the picture.
    base::Vector2 PivotAtWorldOrigin() const;
    bool Contains(base::Vector2 world) const;
};

// White paper left around the mapped area, in metres; below it a deeper foot holds the scale bar and the contour
// interval note.
inline constexpr float mapMargin = 15.0f;
inline constexpr float mapFootMargin = 45.0f;

// The frame around a mapped area's outline: its bounding box grown by the margins, corners on whole metres.
MapFrame FrameAround(const std::vector<base::Vector2>& outline, float pixelsPerMetre = map_style::pixelsPerMetre);

// The frame of a named world's map, from its description alone (no generation): what a scene needs to place the
// map picture. Empty size for a name that is no world.
MapFrame FrameOfWorld(std::string_view worldName);

}  // namespace kite::content

// The orienteering map of a world in the style of the forest mapping standard (ISOM 2017-2), at the virtual scale of
// map_style.h, with a course overprinted on demand.
//
// Print order, bottom up: the area colours (yellow, greens, marsh hatching, white forest), water, the brown line work
// (contours cut away under water, cliffs, earth banks and buildings), earth banks, blue streams, green point
// features, the black detail (north lines, bank lines, tracks, rock, boulders, buildings, ruins, fences), white beyond
// the mapped area with the edge fence and, in the foot below it, the scale bar and the contour interval; last the
// course in purple.
#pragma once

#include <vector>

#include "content/art/cairo_types.h"
#include "content/art/raster.h"
#include "content/map/course_overprint.h"
#include "content/map/map_frame.h"
#include "content/map/overprint_painter.h"
#include "content/map/relief_map.h"
#include "content/world/world.h"

namespace kite::content {

class MapPainter final {
public:
    // Paints the map without a course at once; the world is not kept.
    explicit MapPainter(const World& world);
    ~MapPainter();
    MapPainter(const MapPainter&) = delete;
    MapPainter& operator=(const MapPainter&) = delete;

    const MapFrame& Frame() const { return frame_; }
    // The contour interval the relief was drawn with, metres.
    float ContourInterval() const { return contourInterval_; }

    Raster BaseMap() const;
    // Where the course's overprint goes on this map: its lines broken at circles, its numbers clear of the map's
    // line symbols and busy places.
    OverprintLayout LayOut(const CourseOverprint& course) const;
    // The map with the course over it; every course gets its own picture, the base map stays as it is.
    Raster CourseMap(const CourseOverprint& course) const;
    // The line symbols the numbers keep off (world x, z).
    const std::vector<std::vector<base::Vector2>>& LineSymbols() const { return lineSymbols_; }

private:
    MapFrame frame_;
    float contourInterval_ = 0.0f;
    cairo_surface_t* base_ = nullptr;
    // Where the map has point symbols, which control numbers keep clear of.
    std::vector<base::Vector2> pointSymbols_;
    // And the line symbols they must not stand on.
    std::vector<std::vector<base::Vector2>> lineSymbols_;
    std::vector<base::Vector2> edge_;
};

}  // namespace kite::content

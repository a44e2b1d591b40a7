/*
 * Paints a world's map once, in the constructor, onto a Cairo surface that the object owns, and
 * serves every later request from it. The constructor first fixes the frame, writes the area
 * colours straight into the pixels, then draws the remaining layers in print order through one
 * pen. It also keeps the point symbols, line symbols and edge, since the world itself is not
 * stored. LayOut hands these and the base pixels to the overprint layout, and CourseMap draws the
 * result on a copy, leaving the base unchanged.
 */
#include "content/map/map_painter.h"

#include <cairo.h>

#include <cstring>

#include "base/assert.h"
#include "content/map/area_painter.h"
#include "content/map/detail_painter.h"
#include "content/map/map_foot.h"
#include "content/map/map_pen.h"
#include "content/map/overprint_painter.h"
#include "content/map/relief_painter.h"
#include "content/map/water_outline.h"

namespace kite::content {

namespace {

cairo_surface_t* NewSurface(const MapFrame& frame) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
    KITE_ASSERT(cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS);
    return surface;
}

// Gathers the relief's points, the listed kinds of feature and the building centres as flat (x, z)
// positions; other feature symbols are passed over.
std::vector<base::Vector2> PointSymbolsOf(const World& world, const ReliefMap& relief) {
    std::vector<base::Vector2> points;
    for (const ReliefPoint& point : relief.points) {
        points.push_back(point.at);
    }
    for (const Feature& feature : world.features) {
        switch (feature.symbol) {
            case Symbol::Boulder:
            case Symbol::BoulderField:
            case Symbol::DistinctiveTree:
            case Symbol::Ruin:
            case Symbol::Cliff:
            case Symbol::EarthBank:
            case Symbol::PathJunction:
                points.push_back({feature.position.x, feature.position.z});
                break;
            default:
                break;
        }
    }
    for (const Building& building : world.buildings) {
        points.push_back({building.centre.x, building.centre.z});
    }
    return points;
}

}  // namespace

MapPainter::MapPainter(const World& world) {
    frame_ = FrameAround(world.EdgePolygon());
    if (frame_.width <= 0 || frame_.height <= 0) {
        // A world without a mapped area: a frame around its whole ground.
        const Heightfield& h = world.heights;
        // FrameAround needs just a bounding box, so two opposite corners do for an outline.
        frame_ = FrameAround({h.Origin(), h.FarCorner()});
    }
    KITE_ASSERT(frame_.width > 0 && frame_.height > 0);
    base_ = NewSurface(frame_);
    // Cairo requires a flush before its pixels are touched directly and a dirty mark afterwards;
    // otherwise pending drawing or cached content could disagree with what PaintAreas writes.
    cairo_surface_flush(base_);
    PaintAreas(world.ground, frame_, cairo_image_surface_get_data(base_), cairo_image_surface_get_stride(base_));
    cairo_surface_mark_dirty(base_);

    cairo_t* cr = cairo_create(base_);
    const MapPen pen(cr, frame_);
    // Traced once and shared by the water fill, the cut in the relief and the black detail, so all
    // three follow the same shoreline.
    const std::vector<Isoline> shores = TraceWaterOutline(world.ground, world.crossings);
    PaintWaterAreas(pen, shores);

    const ReliefMap relief = BuildReliefMap(world);
    contourInterval_ = relief.interval;
    pointSymbols_ = PointSymbolsOf(world, relief);
    lineSymbols_ = DetailLinesOf(world);
    edge_ = world.EdgePolygon();
    // The brown line work goes through a layer of its own, so water, cliffs and buildings can be cut out of it.
    cairo_push_group(cr);
    PaintRelief(pen, relief);
    // From here shapes erase instead of paint, and they erase from the group alone: the areas and
    // water already on the base stay whole until cairo_paint lays the group over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    CutReliefAround(pen, world, shores);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);

    PaintEarthBanks(pen, world);
    PaintStreams(pen, world);
    PaintGreenPoints(pen, world);
    PaintBlackDetail(pen, world, shores);
    PaintMapEdge(pen, world);
    PaintMapFoot(pen, edge_, contourInterval_);
    KITE_ASSERT(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    // Later calls read the pixels through the data pointer, so all drawing has to have reached
    // them.
    cairo_surface_flush(base_);
}

// The surface is released once, as copying is deleted.
MapPainter::~MapPainter() {
    cairo_surface_destroy(base_);
}

Raster MapPainter::BaseMap() const {
    return RasterFromSurface(base_);
}

// Works from the base map's own pixels, so the layout for one course does not depend on any course
// drawn earlier.
OverprintLayout MapPainter::LayOut(const CourseOverprint& course) const {
    return LayOutOverprint(course, frame_,
                           {cairo_image_surface_get_data(base_), cairo_image_surface_get_stride(base_), pointSymbols_,
                            lineSymbols_, edge_});
}

Raster MapPainter::CourseMap(const CourseOverprint& course) const {
    cairo_surface_t* surface = NewSurface(frame_);
    const int stride = cairo_image_surface_get_stride(base_);
    // The copy below moves whole rows, padding included, as one block, which is right only if both
    // surfaces have the same stride.
    KITE_ASSERT(stride == cairo_image_surface_get_stride(surface));
    cairo_surface_flush(surface);
    std::memcpy(cairo_image_surface_get_data(surface), cairo_image_surface_get_data(base_),
                static_cast<size_t>(stride) * static_cast<size_t>(frame_.height));
    cairo_surface_mark_dirty(surface);
    const OverprintLayout layout = LayOut(course);
    cairo_t* cr = cairo_create(surface);
    PaintOverprint(MapPen(cr, frame_), course, layout);
    // Cairo keeps the first error in the context and ignores later calls, so one check after the
    // drawing covers all of it.
    KITE_ASSERT(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    Raster raster = RasterFromSurface(surface);
    cairo_surface_destroy(surface);
    return raster;
}

}  // namespace kite::content

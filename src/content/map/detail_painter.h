// The map's detail over its areas, one function per print layer: water, brown earth banks, blue streams, green
// point features and the black detail (north lines, tracks, rock, boulders, buildings, ruins, fences), and the white
// beyond the mapped area with its edge.
#pragma once

#include <vector>

#include "content/map/contour_tracer.h"
#include "content/map/map_pen.h"
#include "content/world/world.h"

namespace kite::content {

// Uncrossable water filled blue; shores as TraceWaterOutline gives them.
void PaintWaterAreas(const MapPen& pen, const std::vector<Isoline>& shores);

// Where the contours give way to other symbols: water and its bank lines, cliffs and earth banks, buildings. Fills
// and strokes with the context's current operator, so a caller that sets CAIRO_OPERATOR_DEST_OUT cuts them out.
void CutReliefAround(const MapPen& pen, const World& world, const std::vector<Isoline>& shores);

void PaintEarthBanks(const MapPen& pen, const World& world);
void PaintStreams(const MapPen& pen, const World& world);
void PaintGreenPoints(const MapPen& pen, const World& world);
void PaintBlackDetail(const MapPen& pen, const World& world, const std::vector<Isoline>& shores);

// The line symbols of the world's detail, world (x, z): tracks, streams, fences, cliffs and earth banks.
std::vector<std::vector<base::Vector2>> DetailLinesOf(const World& world);

// Paper white beyond the mapped area's edge, the edge drawn as the fence the runner meets there.
void PaintMapEdge(const MapPen& pen, const World& world);

}  // namespace kite::content

#include "content/art/canvas.h"

#include "base/assert.h"

namespace kite::content {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    KITE_ASSERT(width >= 1 && width <= maxSide && height >= 1 && height <= maxSide);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    context_ = cairo_create(surface_);
    KITE_ASSERT(cairo_status(context_) == CAIRO_STATUS_SUCCESS);
}

Canvas::~Canvas() {
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

Raster Canvas::ToRaster() const {
    KITE_ASSERT(cairo_status(context_) == CAIRO_STATUS_SUCCESS);
    return RasterFromSurface(surface_);
}

}  // namespace kite::content

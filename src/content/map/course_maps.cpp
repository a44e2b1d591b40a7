/*
 * Paint gets a painter from PainterOf, which keeps the last one under its world's name, and asks
 * it for the bare map or the one with a course.
 */
#include "content/map/course_maps.h"

#include <optional>
#include <utility>

#include "base/log.h"

namespace kite::content {

CourseMaps::CourseMaps(WorldSource worlds, base::Log* log) : worlds_(std::move(worlds)), log_(log) {}

CourseMaps::~CourseMaps() = default;

const MapPainter* CourseMaps::PainterOf(std::string_view worldName) {
    if (painter_ != nullptr && name_ == worldName) {
        return painter_.get();
    }
    // Dropped before the lookup, so a failed one leaves nothing cached and is tried again next
    // time. Pointers handed out for the previous world end here.
    painter_.reset();
    name_.clear();
    const World* world = worlds_ ? worlds_(worldName) : nullptr;
    if (world == nullptr) {
        if (log_ != nullptr) {
            log_->Write("course maps: no world \"" + std::string(worldName) + "\" to map");
        }
        return nullptr;
    }
    painter_ = std::make_unique<MapPainter>(*world);
    name_ = std::string(worldName);
    return painter_.get();
}

std::optional<Raster> CourseMaps::Paint(std::string_view worldName, const CourseOverprint* course) {
    const MapPainter* painter = PainterOf(worldName);
    if (painter == nullptr) {
        return std::nullopt;
    }
    return course == nullptr ? painter->BaseMap() : painter->CourseMap(*course);
}

}  // namespace kite::content

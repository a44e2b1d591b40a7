#include "content/map/course_maps.h"

#include <optional>

#include "base/log.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"

namespace kite::content {

CourseMaps::CourseMaps(base::Log* log) : log_(log) {}

CourseMaps::~CourseMaps() = default;

const MapPainter* CourseMaps::PainterOf(std::string_view worldName) {
    if (painter_ != nullptr && name_ == worldName) {
        return painter_.get();
    }
    painter_.reset();
    name_.clear();
    const std::optional<WorldDescription> description = DescribeWorld(worldName);
    if (!description.has_value()) {
        if (log_ != nullptr) {
            log_->Write("course maps: no world \"" + std::string(worldName) + "\" to map");
        }
        return nullptr;
    }
    const WorldResult result = GenerateWorld(*description, log_);
    if (!result.world.has_value()) {
        if (log_ != nullptr) {
            log_->Write("course maps: world \"" + std::string(worldName) + "\" could not be generated; no map");
        }
        return nullptr;
    }
    painter_ = std::make_unique<MapPainter>(*result.world);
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

// The course maps of the game's worlds, painted on demand: the world is generated and its map painted once, then
// each course of that world gets its overprint on a copy. One world is kept at a time, so asking for the courses of
// one map after another costs one generation per map.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/art/raster.h"
#include "content/map/course_overprint.h"
#include "content/map/map_painter.h"

namespace kite::base {
class Log;
}

namespace kite::content {

class CourseMaps final {
public:
    // Problems go to the log, one line each, when one is given.
    explicit CourseMaps(base::Log* log = nullptr);
    ~CourseMaps();
    CourseMaps(const CourseMaps&) = delete;
    CourseMaps& operator=(const CourseMaps&) = delete;

    // The named world's map with the course over it, or the bare map without one; nothing for a name that is no
    // world or a world that cannot be generated.
    std::optional<Raster> Paint(std::string_view worldName, const CourseOverprint* course);
    // The painter of the named world's map (generating it if needed); nullptr as for Paint.
    const MapPainter* PainterOf(std::string_view worldName);

private:
    base::Log* log_ = nullptr;
    std::string name_;
    std::unique_ptr<MapPainter> painter_;
};

}  // namespace kite::content

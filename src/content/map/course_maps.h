// The course maps of the game's worlds, painted on demand: a world's map is painted once from the world its owner
// gives, then each course of that world gets its overprint on a copy. One painted map is kept at a time; the worlds
// themselves are not generated here, so a world the game has already generated for its scene is not made again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/art/raster.h"
#include "content/map/course_overprint.h"
#include "content/map/map_painter.h"
#include "content/world/world.h"

namespace kite::base {
class Log;
}

namespace kite::content {

class CourseMaps final {
public:
    // The world of a name, kept by its owner for as long as these maps are used; nullptr for a name that is no
    // world or a world that cannot be generated.
    using WorldSource = std::function<const World*(std::string_view worldName)>;

    // Problems go to the log, one line each, when one is given.
    explicit CourseMaps(WorldSource worlds, base::Log* log = nullptr);
    ~CourseMaps();
    CourseMaps(const CourseMaps&) = delete;
    CourseMaps& operator=(const CourseMaps&) = delete;

    // The named world's map with the course over it, or the bare map without one; nothing for a name that is no
    // world or a world that cannot be generated.
    std::optional<Raster> Paint(std::string_view worldName, const CourseOverprint* course);
    // The painter of the named world's map (generating it if needed); nullptr as for Paint.
    const MapPainter* PainterOf(std::string_view worldName);

private:
    WorldSource worlds_;
    base::Log* log_ = nullptr;
    std::string name_;
    std::unique_ptr<MapPainter> painter_;
};

}  // namespace kite::content

// Where the objects of a course layout stand on the generated ground of its map, and the authoring scene that holds
// them for the layout capture script.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/capture_layout_file.h"
#include "base/vector3.h"
#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::engine {
class Scene;
}

namespace kite::game {
class ReadDist;
}

namespace kite::app {

// An object's pivot stands this far above the ground it is placed on: the course table's heights must keep the
// ground within 1.5 m below each position and never above it.
inline constexpr float layoutPivotLift = 0.5f;
inline constexpr float layoutHeightBand = 1.5f;
// A flag at a boulder or a tree stands this far from its side.
inline constexpr float layoutFootGap = 1.0f;
// And one at a cliff this far out from the foot of the face.
inline constexpr float layoutCliffGap = 1.5f;
// Nothing may stand closer than this to a trunk, a boulder, a rock face or a wall.
inline constexpr float layoutObjectClearance = 0.3f;

struct Placement {
    base::Vector3 position;
    // Degrees, 0 north and 90 east.
    float heading = 0.0f;
};

struct CoursePlacement {
    Placement start;
    Placement finish;
    Placement runner;
    std::vector<base::Vector3> controls;
};

struct PlacementResult {
    std::optional<CoursePlacement> placement;
    std::optional<LayoutError> error;
};

// Places every entry on the world: features by name, positions rounded to centimetres and lifted onto the ground;
// symbols are the course's list (one per control, then the finish's 0). The first entry that cannot stand where
// the layout puts it is the error: an unknown feature, one of another symbol than its control's, a feature carrying
// two controls, a position in water or in an object, off the map or outside the map's course area.
PlacementResult PlaceCourseLayout(const CourseLayout& layout, const content::World& world,
                                  const content::CatalogueBounds& bounds, const std::vector<int32_t>& symbols);

// The degrees from a toward b (0 north, 90 east), in 0..360, to a tenth of a degree.
float HeadingBetween(base::Vector3 a, base::Vector3 b);

// Creates "Start", "Finish", "Runner" and "KP_1" onward at their placements, and the capture script that reads them
// once the scene's objects are created.
game::ReadDist& BuildLayoutScene(engine::Scene& scene, const CoursePlacement& placement);

}  // namespace kite::app

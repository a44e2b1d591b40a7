// A course as the map's overprint needs it: where the start, each control and the finish stand on the ground.
#pragma once

#include <vector>

#include "base/vector2.h"

namespace kite::content {

struct CourseOverprint {
    // World (x, z) of the start triangle's centre, the control circles' centres in course order and the finish's.
    base::Vector2 start;
    std::vector<base::Vector2> controls;
    base::Vector2 finish;
};

}  // namespace kite::content

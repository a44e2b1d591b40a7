// The course's furniture: the control flag on its stand with the punch unit, the start banner and the finish
// funnel. Sizes are the real ones, the foot at the origin, the banners facing -z.
#pragma once

#include "content/models/model_data.h"

namespace kite::content {

class CourseModel final {
public:
    // The flag's orange, for anything that needs to tell the flag apart.
    static constexpr base::Color flagOrange = base::Color::FromRgb8(240, 110, 20);

    static ModelData ControlFlag();
    static ModelData Start();
    static ModelData Finish();
};

}  // namespace kite::content

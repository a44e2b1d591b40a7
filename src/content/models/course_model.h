// The course's furniture: the control flag on its stand with the punch unit, the start banner and the finish
// funnel. Sizes are the real ones, the foot at the origin, the banners facing -z.
#pragma once

#include "base/mesh.h"

namespace kite::content {

class CourseModel final {
public:
    // The alpha of flag cloth: out of the sun it keeps 1 - clothAlpha of the light it would have facing it.
    static constexpr float clothAlpha = 0.2f;
    // The flag's orange, for anything that needs to tell the flag apart; bright cloth (see base/mesh.h), as
    // flags are made to be seen in the shade of the forest.
    static constexpr base::Color flagOrange = base::Color::FromRgb8(240, 110, 20).WithAlpha(clothAlpha);

    static base::Mesh ControlFlag();
    static base::Mesh Start();
    static base::Mesh Finish();
};

}  // namespace kite::content

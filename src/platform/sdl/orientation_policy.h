// The screen-orientation controls on a desktop, where the only orientation a window has is its shape: a
// portrait orientation wants a window taller than wide, a landscape one wider than tall (a square counts as
// landscape). Autorotation keeps the window's shape while one of that shape's two orientations is allowed and
// turns it when only the other shape's are.
#pragma once

#include <array>

#include "engine/core/platform_services.h"

namespace kite::platform {

enum class WindowShape { Portrait, Landscape };

class OrientationPolicy final {
public:
    void SetOrientation(engine::ScreenOrientation orientation) { orientation_ = orientation; }
    // AutoRotation itself is not one of the four and is ignored.
    void SetAutorotate(engine::ScreenOrientation orientation, bool allowed);

    engine::ScreenOrientation Orientation() const { return orientation_; }
    bool AutorotateAllowed(engine::ScreenOrientation orientation) const;
    // The shape the window should have, given the one it has.
    WindowShape Wanted(WindowShape current) const;

    static WindowShape ShapeOf(int width, int height) {
        return height > width ? WindowShape::Portrait : WindowShape::Landscape;
    }

private:
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::AutoRotation;
    std::array<bool, 4> allowed_{true, true, true, true};
};

}  // namespace kite::platform

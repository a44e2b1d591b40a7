/*
 * Decides which shape the window should have from a requested orientation and four autorotation
 * permissions. A fixed orientation settles the shape alone; the permissions count only under
 * AutoRotation.
 */
#include "platform/sdl/orientation_policy.h"

namespace kite::platform {

using engine::ScreenOrientation;

void OrientationPolicy::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    if (orientation == ScreenOrientation::AutoRotation) {
        return;
    }
    // The enum value is the index, so the four fixed orientations must keep the values 0 to 3.
    // AutoRotation is turned away above because it has no slot.
    allowed_[static_cast<size_t>(orientation)] = allowed;
}

bool OrientationPolicy::AutorotateAllowed(ScreenOrientation orientation) const {
    if (orientation == ScreenOrientation::AutoRotation) {
        return false;
    }
    return allowed_[static_cast<size_t>(orientation)];
}

WindowShape OrientationPolicy::Wanted(WindowShape current) const {
    switch (orientation_) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
            return WindowShape::Portrait;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            return WindowShape::Landscape;
        case ScreenOrientation::AutoRotation:
            break;
    }
    // One permitted orientation is enough for its shape, as a window cannot show which way up it
    // is.
    const bool portraitAllowed =
        AutorotateAllowed(ScreenOrientation::Portrait) || AutorotateAllowed(ScreenOrientation::PortraitUpsideDown);
    const bool landscapeAllowed =
        AutorotateAllowed(ScreenOrientation::LandscapeLeft) || AutorotateAllowed(ScreenOrientation::LandscapeRight);
    // A portrait window with only LandscapeLeft allowed turns to landscape. With nothing allowed
    // neither test passes, and the window keeps its shape.
    if (current == WindowShape::Portrait && !portraitAllowed && landscapeAllowed) {
        return WindowShape::Landscape;
    }
    if (current == WindowShape::Landscape && !landscapeAllowed && portraitAllowed) {
        return WindowShape::Portrait;
    }
    return current;
}

}  // namespace kite::platform

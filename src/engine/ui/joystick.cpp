/*
 * Turns a held pointer into two axes: press and drag both go through Follow, which divides the
 * pointer's offset from the rectangle's centre by a radius. Release and Disable return the axes to
 * zero.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

namespace kite::engine {

void Joystick::Disable() {
    enabled_ = false;
    // Dropping the hold means that after Enable a pointer still down moves nothing until it
    // presses again.
    held_ = false;
    axes_ = {};
}

void Joystick::Follow(base::Vector2 position) {
    const UiRect* rect = GetGameObject().GetComponent<UiRect>();
    if (rect == nullptr) {
        return;
    }
    const Rect screen = rect->ScreenRect();
    const base::Vector2 centre{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
    const float radius = std::min(screen.width, screen.height) * 0.5f;
    if (radius <= 0.0f) {
        return;
    }
    // In a 200 by 100 rectangle the radius is 50, so a pointer 25 right of centre gives (0.5, 0)
    // and one 100 right gives (2, 0), cut to (1, 0) below.
    base::Vector2 axes = (position - centre) / radius;
    // Beyond the rim the stick stays on the rim.
    if (axes.SqrMagnitude() > 1.0f) {
        axes = axes.Normalized();
    }
    axes_ = axes;
}

void Joystick::OnPress(const PointerEvent& event) {
    if (!enabled_) {
        return;
    }
    held_ = true;
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (enabled_ && held_) {
        Follow(event.position);
    }
}

void Joystick::OnRelease(const PointerEvent& /*event*/) {
    held_ = false;
    axes_ = {};
}

}  // namespace kite::engine

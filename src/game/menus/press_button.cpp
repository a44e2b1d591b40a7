/*
 * Scales a button's own transform on press and back on release; the two static helpers take any
 * transform, so objects that are no PressButton can give the same feedback.
 */
#include "game/menus/press_button.h"

#include "engine/scene/transform.h"

namespace kite::game {

void PressButton::ShowPressed(engine::Transform& transform) {
    transform.SetLocalScale({pressedScale, pressedScale, pressedScale});
}

void PressButton::ShowReleased(engine::Transform& transform) {
    // Both scales are absolute, so the object is expected to rest at scale 1.
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
}

void PressButton::OnPress(const engine::PointerEvent& /*event*/) {
    ShowPressed(GetTransform());
}

void PressButton::OnRelease(const engine::PointerEvent& /*event*/) {
    ShowReleased(GetTransform());
    Act();
}

}  // namespace kite::game

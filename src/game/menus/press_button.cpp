#include "game/menus/press_button.h"

#include "engine/scene/transform.h"

namespace kite::game {

void PressButton::OnPress(const engine::PointerEvent& /*event*/) {
    GetTransform().SetLocalScale({pressedScale, pressedScale, pressedScale});
}

void PressButton::OnRelease(const engine::PointerEvent& /*event*/) {
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Act();
}

}  // namespace kite::game

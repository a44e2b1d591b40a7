/*
 * Shows the press on the button's own transform and, on release, restores it before running the
 * derived button's action.
 */
#include "game/runscreen/run_button.h"

#include "engine/scene/transform.h"
#include "game/menus/press_button.h"

namespace kite::game {

void RunButton::OnPress(const engine::PointerEvent& /*event*/) {
    PressButton::ShowPressed(GetTransform());
}

void RunButton::OnRelease(const engine::PointerEvent& event) {
    PressButton::ShowReleased(GetTransform());
    Act(event);
}

}  // namespace kite::game

#include "game/runscreen/run_button.h"

#include "engine/scene/transform.h"

namespace kite::game {

void RunButton::OnPress(const engine::PointerEvent& /*event*/) {
    GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});
}

void RunButton::OnRelease(const engine::PointerEvent& event) {
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Act(event);
}

}  // namespace kite::game

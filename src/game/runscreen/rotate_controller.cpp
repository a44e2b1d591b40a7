#include "game/runscreen/rotate_controller.h"

#include "base/assert.h"
#include "engine/ui/pointer_event.h"

namespace kite::game {

void RotateController::OnCreate() {
    KITE_ASSERT(def_.map != nullptr);
}

void RotateController::OnPress(const engine::PointerEvent& event) {
    pos = {event.position.x, event.position.y, 0.0f};
    const base::Vector3 mapPosition = def_.map->GetTransform().Position();
    posS = {mapPosition.x, mapPosition.y};
}

void RotateController::OnRelease(const engine::PointerEvent& /*event*/) {}

void RotateController::OnDrag(const engine::PointerEvent& event) {
    def_.map->GetTransform().SetPosition({posS.x + event.position.x - pos.x, event.position.y + posS.y - pos.y, 0.0f});
}

}  // namespace kite::game

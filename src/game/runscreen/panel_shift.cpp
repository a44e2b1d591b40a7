/*
 * Shifts a panel sideways from wherever it stands now.
 */
#include "game/runscreen/panel_shift.h"

namespace kite::game {

// Calls must alternate between hiding and showing: with distance 10000, x goes 200, -9800, 200,
// but hiding twice gives -19800.
void PanelShift::Move(engine::GameObject& object, bool nowShown, int32_t distance) {
    engine::Transform& transform = object.GetTransform();
    base::Vector3 position = transform.Position();
    const float shift = static_cast<float>(distance);
    position.x = nowShown ? position.x + shift : position.x - shift;
    transform.SetPosition(position);
}

}  // namespace kite::game

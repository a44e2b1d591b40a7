#include "game/movement/joystick_player.h"

#include "base/assert.h"

namespace kite::game {

void JoystickPlayer::OnCreate() {
    KITE_ASSERT(def_.variableJoystick != nullptr && def_.rb != nullptr && def_.compass != nullptr);
}

void JoystickPlayer::OnPhysicsStep() {
    // The walk goes along the heading the step began with. The turn is made first: turning sets the object's
    // transform, and a transform set after a walk request would override that walk.
    const base::Vector3 forward = GetTransform().Forward();
    // The turn is per step, so a full stick turns at most a degree a step.
    const float turn = def_.variableJoystick->Horizontal();
    GetTransform().Rotate({0.0f, turn, 0.0f});
    def_.compass->GetTransform().Rotate({0.0f, 0.0f, turn});
    def_.rb->MovePosition(def_.rb->Position() +
                          forward * def_.variableJoystick->Vertical() * def_.speed * PhysicsStep());
}

}  // namespace kite::game

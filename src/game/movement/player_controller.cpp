/*
 * Turns each frame's tilt or axis input into a force on the rigid body: the first reading feeds
 * the force's x, the second its z, none goes upwards, and speed and frame time scale both.
 */
#include "game/movement/player_controller.h"

#include "base/assert.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"

namespace kite::game {

void playerController::OnCreate() {
    KITE_ASSERT(def_.rb != nullptr);
    Input().SetGyroEnabled(true);
}

void playerController::OnFrame() {
    float h = 0.0f;
    float v = 0.0f;
    if (GetEngine().Platform().IsAndroid()) {
        h = Input().Accelerometer().x;
        v = Input().Accelerometer().y;
    } else {
        h = Input().GetAxis("Horizontal");
        v = Input().GetAxis("Vertical");
    }
    def_.rb->AddForce(base::Vector3{h, 0.0f, v} * def_.speed * DeltaTime(), engine::ForceMode::Force);
}

}  // namespace kite::game

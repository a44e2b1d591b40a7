/*
 * Drives a body by writing its transform each frame: turn and walk, then jump, then point its up
 * axis away from the planet's centre. Last, it either puts the body on the sphere's surface or
 * pulls it inward, and that choice sets the jump flag for the next frame.
 */
#include "game/movement/move.h"

#include <cmath>

#include "base/assert.h"
#include "base/log.h"
#include "base/quaternion.h"
#include "engine/input/input_state.h"

namespace kite::game {

void Move::OnCreate() {
    KITE_ASSERT(def_.planet != nullptr);
    // A negative radius would pass the squared comparison in OnFrame, yet place the body on the
    // far side of the centre.
    KITE_ASSERT(std::isfinite(def_.radius) && def_.radius >= 0.0f);
    rigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
    if (rigidbody == nullptr) {
        Log().Write("Move on \"" + GetGameObject().Name() + "\" has no rigid body; it walks but cannot jump or fall");
    }
}

void Move::OnFrame() {
    engine::Transform& transform = GetTransform();
    const float deltaTime = DeltaTime();
    const float h = Input().GetAxis("Horizontal");
    if (std::fabs(h) > 0.01f) {
        transform.Rotate({0.0f, def_.w * h * deltaTime, 0.0f});
    }
    const float v = Input().GetAxis("Vertical");
    if (std::fabs(v) > 0.01f) {
        transform.Translate({0.0f, 0.0f, def_.velocity * v * deltaTime});
    }
    if (Input().GetKeyDown(engine::Key::Space) && !jump) {
        jump = true;
        if (rigidbody != nullptr) {
            rigidbody->AddForce(transform.Up() * def_.jumpForce, engine::ForceMode::Impulse);
        }
    }

    const base::Vector3 centre = def_.planet->GetTransform().Position();
    const base::Vector3 fromCentre = transform.Position() - centre;
    // At the very centre there is no "up" to stand on; the body keeps its rotation.
    if (fromCentre.SqrMagnitude() > 0.0f) {
        const base::Vector3 up = fromCentre.Normalized();
        // Right (1, 0, 0) crossed with up (0, 1, 0) gives (0, 0, 1): the heading is kept but laid
        // along the surface.
        const base::Vector3 forward = base::Vector3::Cross(transform.Right(), up);
        transform.SetRotation(base::Quaternion::LookRotation(forward, up));
    }

    const float d2 = fromCentre.SqrMagnitude();
    if (d2 <= def_.radius * def_.radius) {
        jump = false;
        transform.SetPosition(centre + transform.Up() * def_.radius);
    } else {
        jump = true;
        if (rigidbody != nullptr) {
            // The pull fades with squared distance: g of 10 at distance 20 gives 10 / 400 = 0.025.
            rigidbody->AddForce(-transform.Up() * (def_.g / d2), engine::ForceMode::Impulse);
        }
    }
}

}  // namespace kite::game

// A test controller that pushes a rigid body with a continuous force: by the phone's tilt on Android, by the
// "Horizontal" and "Vertical" axes (arrow keys, a gamepad) elsewhere.
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"

namespace kite::game {

struct PlayerControllerDef {
    // Force scale.
    float speed = 10.0f;
    engine::Rigidbody* rb = nullptr;
};

class playerController final : public engine::Behaviour {
public:
    explicit playerController(const PlayerControllerDef& def) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

private:
    PlayerControllerDef def_;
};

}  // namespace kite::game

// A runner steered by the on-screen joystick alone, once a physics step: it walks and turns whether or not a
// run is on and keeps no clock. The compass turns with it.
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/joystick.h"

namespace kite::game {

struct JoystickPlayerDef {
    // Full speed, metres per second.
    float speed = 0.0f;
    engine::Joystick* variableJoystick = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::GameObject* compass = nullptr;
};

class JoystickPlayer final : public engine::Behaviour {
public:
    explicit JoystickPlayer(const JoystickPlayerDef& def) : def_(def) {}

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    JoystickPlayerDef def_;
};

}  // namespace kite::game

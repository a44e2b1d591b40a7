// A planet walk: walks and turns its body over the surface of a sphere with the "Horizontal" and "Vertical" axes,
// jumps with the space key and pulls the body back to the surface by an inverse-square impulse.
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace kite::game {

struct MoveDef {
    // Its position is the centre of the sphere.
    engine::GameObject* planet = nullptr;
    // Degrees per second at full horizontal axis.
    float w = 30.0f;
    // Metres per second at full vertical axis.
    float velocity = 5.0f;
    float radius = 11.0f;
    float jumpForce = 5.0f;
    // Strength of the pull toward the centre.
    float g = 10.0f;
};

class Move final : public engine::Behaviour {
public:
    explicit Move(const MoveDef& def) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

    // In the air: a jump is under way or the body is above the surface.
    bool IsJumping() const { return jump; }

private:
    MoveDef def_;
    bool jump = false;
    engine::Rigidbody* rigidbody = nullptr;
};

}  // namespace kite::game

// The runner controller of the demonstration scene: the tilt or joystick steering of a run, without a course, a
// clock, a map or terrain speed; the runner moves as at the beginner level. The back key returns to the main menu.
//
// Tilt mode waits for a waking tilt, as in a run: until the forward tilt differs by more than 0.3 from its value
// when the scene opened, nothing happens, the back key included.
#pragma once

#include <cstdint>

#include "base/vector3.h"
#include "engine/scene/behaviour.h"

namespace kite::engine {
class GameObject;
class Joystick;
class Rigidbody;
}  // namespace kite::engine

namespace kite::game {

struct PlaerAccalDemoDef {
    // The compass rose, turned with the runner.
    engine::GameObject* compass = nullptr;
    // The runner's body; its object is the runner.
    engine::Rigidbody* rb = nullptr;
    // Full forward speed, metres per second.
    float speed = 0.0f;
    engine::Joystick* variableJoystick = nullptr;
};

class PlaerAccalDemo final : public engine::Behaviour {
public:
    explicit PlaerAccalDemo(const PlaerAccalDemoDef& def = {})
        : compass(def.compass), rb(def.rb), speed(def.speed), variableJoystick(def.variableJoystick) {}

    void OnCreate() override;
    void OnFrame() override;

    bool IsBegin() const { return isBegin; }
    float AngleMax() const { return angleMax; }
    float AnglStop() const { return anglStop; }
    float SpeedR() const { return speedR; }
    // This frame's motion: the runner's forward direction times the throttle.
    base::Vector3 Direction() const { return direction; }

private:
    void Turn(float degrees);

    engine::GameObject* compass = nullptr;
    engine::Rigidbody* rb = nullptr;
    // Degrees per second per unit of sideways tilt, before the tuning factor.
    float speedR = 300.0f;
    float accelx = 0.0f;
    float accely = 0.0f;
    float accelyB = 0.0f;
    float speed = 0.0f;
    engine::Joystick* variableJoystick = nullptr;
    int32_t ctrPlaer = 0;
    base::Vector3 direction;
    bool isBegin = false;
    float angleMax = 0.0f;
    float anglStop = -1.0f;
    bool badReadingLogged_ = false;
};

}  // namespace kite::game

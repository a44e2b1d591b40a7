// The runner controller that works once a physics step, with fixed steering and a clock that counts the course's
// time budget down: when it is spent the clock reads "Time's up" and the run is off. The runner moves whenever
// steering is enabled, also before the start and after the finish; only the clock follows the run flag.
#pragma once

#include <cstdint>

#include "base/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/movement/map_marker.h"
#include "game/movement/runner_steering.h"

namespace kite::game {

struct PlaerAccal1Def {
    engine::GameObject* compass = nullptr;
    // The runner's body; its object is the runner.
    engine::Rigidbody* rb = nullptr;
    float speed = 0.0f;
    engine::Joystick* variableJoystick = nullptr;
    engine::GameObject* plaerPosition = nullptr;
    engine::Text* tWatch = nullptr;
};

class PlaerAccal1 final : public engine::Behaviour {
public:
    // Forward tilt (accelerometer y) of full speed and of standstill: about 27 and 72 degrees above the horizontal.
    static constexpr float fullSpeedTilt = -0.3f;
    static constexpr float stopTilt = -0.8f;

    explicit PlaerAccal1(const PlaerAccal1Def& def) : def_(def) {}

    void OnCreate() override;
    void OnPhysicsStep() override;
    // The back key is a frame's input: a frame with no physics step in it must not lose it.
    void OnFrame() override;

    bool IsBegin() const { return steering_.Awake(); }
    base::Vector3 Direction() const { return direction; }

private:
    void Turn(float degrees);
    void AdvanceClock(float step);

    PlaerAccal1Def def_;
    float speedR = 200.0f;
    base::Vector3 direction;
    MapMarker marker_;
    // Seconds of run, summed in double precision: a float drifts over a long course.
    double iTime = 0.0;
    RunnerSteering steering_;
    int32_t lvl = 0;
};

}  // namespace kite::game

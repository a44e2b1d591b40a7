// The runner controller of a run scene, once a frame: steers the runner by tilting the phone (or with the
// on-screen joystick), moves it while the run is on, keeps the run clock and, for beginners and amateurs, the
// blinking position marker on the map.
//
// Tilt mode waits for a waking tilt: until the forward tilt differs by more than 0.3 from its value when the
// scene opened, nothing happens, so a phone lying on the table does not set the runner off.
//
// The back key leaves as the run screen's leave button does: a run under way asks first. Held turns (arrow keys,
// the joystick) turn by the frame's time, so a hold turns as far at any frame rate.
#pragma once

#include <cstdint>

#include "base/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/movement/bump_watch.h"
#include "game/movement/map_marker.h"
#include "game/movement/runner_steering.h"

namespace kite::game {

struct PlaerAccalDef {
    // The compass rose, turned with the runner so that it keeps its bearing to the terrain.
    engine::GameObject* compass = nullptr;
    // The runner's body; its object is the runner.
    engine::Rigidbody* rb = nullptr;
    // Full forward speed, metres per second.
    float speed = 0.0f;
    engine::Joystick* variableJoystick = nullptr;
    // The position marker on the map image, and the map image the Z key shows or hides.
    engine::GameObject* plaerPosition = nullptr;
    engine::GameObject* map = nullptr;
    // The run clock.
    engine::Text* tWatch = nullptr;
};

class PlaerAccal final : public engine::Behaviour {
public:
    explicit PlaerAccal(const PlaerAccalDef& def) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

    bool IsBegin() const { return steering_.Awake(); }
    float AngleMax() const { return angleMax; }
    float AnglStop() const { return anglStop; }
    float SpeedR() const { return speedR; }
    // This frame's motion: the runner's forward direction times the throttle.
    base::Vector3 Direction() const { return direction; }
    // How many times the runner has run into something it could not get past.
    int Bumps() const { return bump_.Bumps(); }

private:
    void Turn(float degrees);
    void AdvanceClock(float deltaTime);
    void Leave();

    PlaerAccalDef def_;
    // Degrees per second per unit of sideways tilt, before the tuning factor.
    float speedR = 300.0f;
    int32_t intHide = 10000;
    base::Vector3 direction;
    MapMarker marker_;
    // Seconds the run has been on since this scene opened. A float summing frame times drifts by a second and more
    // over a long course, so the sum is kept in double precision.
    double iTime = 0.0;
    RunnerSteering steering_;
    BumpWatch bump_;
    // The walk sent in the last frame, which the physics has made since.
    bool walkSent_ = false;
    base::Vector3 walkFrom_;
    base::Vector3 walkTo_;
    int32_t lvl = 0;
    float angleMax = 0.0f;
    float anglStop = -1.0f;
};

}  // namespace kite::game

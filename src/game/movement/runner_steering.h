// What the two runner controllers share: the control mode with tilt steering's waking tilt, each accelerometer
// reading made safe and held to the throttle's band, the turn that carries the compass with the runner, and the
// law that turns a throttle into metres by level and map panel.
#pragma once

#include <cstdint>

#include "base/log.h"
#include "base/vector3.h"
#include "engine/scene/game_object.h"
#include "game/movement/runner_settings.h"

namespace kite::game {

class RunnerSteering final {
public:
    // Joystick mode steers at once. Tilt mode hides the on-screen joystick and waits until the forward tilt
    // differs by more than 0.3 from restingTilt, so a phone lying on the table does not set the runner off.
    void Begin(const RunnerSettings& settings, engine::GameObject* joystick, float restingTilt, base::Log& log);

    // Takes one accelerometer reading and tells whether the runner steers with it. A reading that is not a number
    // counts as no turn and no throttle (stopTilt) and does not wake the steering; the waking reading itself
    // does not steer yet. A steering reading has its tiny sideways tilt zeroed and its forward tilt held to
    // stopTilt..fullTilt.
    bool Read(base::Vector3 reading, float fullTilt, float stopTilt, base::Log& log);

    bool JoystickMode() const { return controlMode_ == 1; }
    bool Awake() const { return awake_; }
    float SidewaysTilt() const { return sideways_; }
    float ForwardTilt() const { return forward_; }

    // A turn held on a key or the stick is so many degrees each frame at the game's reference 60 frames a second,
    // scaled by the frame's time: the same hold turns the runner as far on a slow phone as on a fast one.
    static constexpr float referenceFrameRate = 60.0f;
    static float HeldTurn(float degreesPerReferenceFrame, float frameSeconds) {
        return degreesPerReferenceFrame * frameSeconds * referenceFrameRate;
    }
    // Turns the runner about the vertical and the compass rose with it, so the rose keeps its bearing.
    static void Turn(engine::GameObject& runner, engine::GameObject& compass, float degrees);
    // The move over the given seconds at the given throttle: beginners run at full speed everywhere; the others
    // take the ground's speed factor, and a fifth less while the map panel is open.
    static base::Vector3 Step(base::Vector3 throttle, float speed, int32_t lvl, float seconds);

private:
    int32_t controlMode_ = 0;
    float restingTilt_ = 0.0f;
    float sideways_ = 0.0f;
    float forward_ = 0.0f;
    bool awake_ = false;
    bool badReadingLogged_ = false;
};

}  // namespace kite::game

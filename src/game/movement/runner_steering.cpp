/*
 * Turns accelerometer readings into held tilt values and throttles into moves. Begin sets the mode
 * and resting tilt that Read relies on; Read leaves its result in sideways_ and forward_. Turn and
 * Step use no member state, but Step takes the ground factor and the map flag from the shared game
 * state.
 */
#include "game/movement/runner_steering.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "game/state/globall_obj.h"

namespace kite::game {

void RunnerSteering::Begin(const RunnerSettings& settings, engine::GameObject* joystick, float restingTilt,
                           base::Log& log) {
    controlMode_ = settings.ctrPlaer;
    restingTilt_ = restingTilt;
    awake_ = controlMode_ != 0;
    if (awake_) {
        return;
    }
    if (joystick != nullptr) {
        joystick->SetActive(false);
    } else {
        log.Write("Tilt steering: no object named \"Joystick\" to hide");
    }
}

bool RunnerSteering::Read(base::Vector3 reading, float fullTilt, float stopTilt, base::Log& log) {
    sideways_ = reading.x;
    forward_ = reading.y;
    const bool bad = !std::isfinite(sideways_) || !std::isfinite(forward_);
    if (bad) {
        if (!badReadingLogged_) {
            log.Write("Accelerometer reading is not a number; steering ignores it");
            badReadingLogged_ = true;
        }
        sideways_ = 0.0f;
        forward_ = stopTilt;
    }
    if (!awake_) {
        // With a resting tilt of -0.6, a reading of -0.95 differs by 0.35 and wakes the steering,
        // while -0.8 does not. Waking lasts until the next Begin.
        if (!bad && std::fabs(restingTilt_ - forward_) > 0.3f) {
            awake_ = true;
        }
        return false;
    }
    if (sideways_ > -0.005f && sideways_ < 0.005f) {
        sideways_ = 0.0f;
    }
    // The two limits work as a band because fullTilt is the greater number: with -0.3 and -0.8, a
    // reading of -0.1 becomes -0.3 and -0.9 becomes -0.8.
    if (forward_ > fullTilt) {
        forward_ = fullTilt;
    }
    if (forward_ < stopTilt) {
        forward_ = stopTilt;
    }
    return true;
}

void RunnerSteering::Turn(engine::GameObject& runner, engine::GameObject& compass, float degrees) {
    runner.GetTransform().Rotate({0.0f, degrees, 0.0f});
    compass.GetTransform().Rotate({0.0f, 0.0f, degrees});
}

base::Vector3 RunnerSteering::Step(base::Vector3 throttle, float speed, int32_t lvl, float seconds) {
    const base::Vector3 move = throttle * speed;
    if (lvl <= 0) {
        return move * seconds;
    }
    if (GloballObj::isVisL) {
        // At full throttle with speed 5, factor 1.2 and 0.02 s this gives 0.096 m, against 0.12 m
        // with the panel closed.
        return move * GloballObj::KSpeed * 0.8f * seconds;
    }
    return move * GloballObj::KSpeed * seconds;
}

}  // namespace kite::game

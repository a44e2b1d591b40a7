#include "game/symbols/plaer_accal_demo.h"

#include <cmath>

#include "base/assert.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/joystick.h"
#include "game/movement/runner_settings.h"
#include "game/movement/runner_steering.h"
#include "game/movement/steering_tuning.h"

namespace kite::game {

void PlaerAccalDemo::OnCreate() {
    KITE_ASSERT(compass != nullptr && rb != nullptr && variableJoystick != nullptr);
    // Walking round a feature by tilt can go minutes without a touch; the screen must not go dark.
    GetEngine().Platform().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // Only the steering mode matters here; the demonstration runs at the beginner's speed whatever the level.
    ctrPlaer = RunnerSettings::Read(Prefs(), Log()).ctrPlaer;
    if (ctrPlaer != 0) {
        isBegin = true;
    } else {
        if (engine::GameObject* joystick = Find("Joystick")) {
            joystick->SetActive(false);
        }
        accelyB = Input().Accelerometer().y;
    }
    const SteeringTuning tuning = SteeringTuning::Read(Prefs(), Log());
    angleMax = tuning.angleMax;
    anglStop = tuning.anglStop;
    speedR = speedR * tuning.rotSpeed;
}

void PlaerAccalDemo::OnFrame() {
    const float deltaTime = DeltaTime();
    const base::Vector3 reading = Input().Accelerometer();
    accelx = reading.x;
    accely = reading.y;
    // A sensor glitch must not turn the runner into nowhere: no turn and no throttle in that frame, and it does not
    // count as the waking tilt.
    const bool badReading = !std::isfinite(accelx) || !std::isfinite(accely);
    if (badReading) {
        if (!badReadingLogged_) {
            Log().Write("Accelerometer reading is not a number; steering ignores it");
            badReadingLogged_ = true;
        }
        accelx = 0.0f;
        accely = anglStop;
    }
    if (!isBegin) {
        if (!badReading && std::fabs(accelyB - accely) > 0.3f) {
            isBegin = true;
        }
        return;
    }
    if (accelx > -0.005f && accelx < 0.005f) {
        accelx = 0.0f;
    }
    if (accely > angleMax) {
        accely = angleMax;
    }
    if (accely < anglStop) {
        accely = anglStop;
    }

    engine::Transform& runner = rb->GetTransform();
    if (ctrPlaer == 1) {
        direction = runner.Forward() * variableJoystick->Vertical();
        Turn(RunnerSteering::HeldTurn(variableJoystick->Horizontal(), deltaTime));
    } else {
        direction = runner.Forward() * (accely - anglStop) / (angleMax - anglStop);
        Turn(accelx * deltaTime * speedR);
    }

    if (Input().GetKey(engine::Key::UpArrow)) {
        direction = runner.Forward();
    }
    if (Input().GetKey(engine::Key::LeftArrow)) {
        Turn(RunnerSteering::HeldTurn(-2.0f, deltaTime));
    }
    if (Input().GetKey(engine::Key::RightArrow)) {
        Turn(RunnerSteering::HeldTurn(2.0f, deltaTime));
    }
    if (Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
    rb->MovePosition(rb->Position() + direction * speed * deltaTime);
}

void PlaerAccalDemo::Turn(float degrees) {
    rb->GetTransform().Rotate({0.0f, degrees, 0.0f});
    compass->GetTransform().Rotate({0.0f, 0.0f, degrees});
}

}  // namespace kite::game

#include "game/movement/plaer_accal.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/assert.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/movement/run_clock.h"
#include "game/movement/runner_settings.h"
#include "game/movement/steering_tuning.h"
#include "game/runscreen/panel_shift.h"
#include "game/state/globall_obj.h"

namespace kite::game {

void PlaerAccal::OnCreate() {
    KITE_ASSERT(def_.compass != nullptr && def_.rb != nullptr && def_.variableJoystick != nullptr &&
                def_.plaerPosition != nullptr && def_.map != nullptr && def_.tWatch != nullptr);
    // Tilt steering can go minutes without a touch; the screen must not go dark mid-run.
    GetEngine().Platform().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    const RunnerSettings settings = RunnerSettings::Read(Prefs(), Log());
    ctrPlaer = settings.ctrPlaer;
    if (ctrPlaer != 0) {
        isBegin = true;
    } else {
        if (engine::GameObject* joystick = Find("Joystick")) {
            joystick->SetActive(false);
        } else {
            Log().Write("Tilt steering: no object named \"Joystick\" to hide");
        }
        accelyB = Input().Accelerometer().y;
    }
    marker_.Capture(*def_.plaerPosition);
    lvl = settings.lvl;
    const SteeringTuning tuning = SteeringTuning::Read(Prefs(), Log());
    angleMax = tuning.angleMax;
    anglStop = tuning.anglStop;
    speedR = speedR * tuning.rotSpeed;
}

void PlaerAccal::OnFrame() {
    const float deltaTime = DeltaTime();
    const base::Vector3 reading = Input().Accelerometer();
    accelx = reading.x;
    accely = reading.y;
    // A sensor glitch must not turn the runner into nowhere: no turn and no throttle in that frame, and it
    // does not count as the waking tilt.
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
        if (badReading) {
            return;
        }
        if (std::fabs(accelyB - accely) > 0.3f) {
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

    engine::Transform& runner = def_.rb->GetTransform();
    const base::Vector3 forward = runner.Forward();
    if (ctrPlaer == 1) {
        direction = forward * def_.variableJoystick->Vertical();
        Turn(def_.variableJoystick->Horizontal());
    } else {
        direction = forward * (accely - anglStop) / (angleMax - anglStop);
        Turn(accelx * deltaTime * speedR);
    }

    if (Input().GetKey(engine::Key::UpArrow)) {
        direction = runner.Forward();
    }
    if (Input().GetKey(engine::Key::LeftArrow)) {
        Turn(-2.0f);
    }
    if (Input().GetKey(engine::Key::RightArrow)) {
        Turn(2.0f);
    }
    if (Input().GetKeyDown(engine::Key::Z)) {
        GloballObj::isVisL = !GloballObj::isVisL;
        PanelShift::Move(*def_.map, GloballObj::isVisL, intHide);
    }

    if (lvl <= 1) {
        marker_.Blink(deltaTime);
        marker_.Place(runner.Position());
    }

    if (Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }

    if (!GloballObj::isRun) {
        return;
    }
    AdvanceClock(deltaTime);
    MoveRunner(deltaTime);
}

void PlaerAccal::Turn(float degrees) {
    def_.rb->GetTransform().Rotate({0.0f, degrees, 0.0f});
    def_.compass->GetTransform().Rotate({0.0f, 0.0f, degrees});
}

void PlaerAccal::AdvanceClock(float deltaTime) {
    iTime += deltaTime;
    GloballObj::iTime = static_cast<int32_t>(iTime);
    if (GloballObj::ctrTime < 0.0f) {
        def_.tWatch->SetText(RunClock::timesUp);
        GloballObj::isRun = false;
        return;
    }
    std::string text = RunClock::ElapsedText(GloballObj::iTime);
    if (def_.tWatch->GetText() != text) {
        def_.tWatch->SetText(std::move(text));
    }
}

void PlaerAccal::MoveRunner(float deltaTime) {
    base::Vector3 step = direction * def_.speed;
    if (lvl <= 0) {
        step = step * deltaTime;
    } else if (GloballObj::isVisL) {
        step = step * GloballObj::KSpeed * 0.8f * deltaTime;
    } else {
        step = step * GloballObj::KSpeed * deltaTime;
    }
    def_.rb->MovePosition(def_.rb->Position() + step);
}

}  // namespace kite::game

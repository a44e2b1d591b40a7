#include "game/movement/plaer_accal1.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/assert.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"
#include "engine/scene/scene_manager.h"
#include "game/movement/run_clock.h"
#include "game/movement/runner_settings.h"
#include "game/state/globall_obj.h"

namespace kite::game {

void PlaerAccal1::OnCreate() {
    KITE_ASSERT(def_.compass != nullptr && def_.rb != nullptr && def_.variableJoystick != nullptr &&
                def_.plaerPosition != nullptr && def_.tWatch != nullptr);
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
}

void PlaerAccal1::OnPhysicsStep() {
    const float step = PhysicsStep();
    const base::Vector3 reading = Input().Accelerometer();
    accelx = reading.x;
    accely = reading.y;
    const bool badReading = !std::isfinite(accelx) || !std::isfinite(accely);
    if (badReading) {
        if (!badReadingLogged_) {
            Log().Write("Accelerometer reading is not a number; steering ignores it");
            badReadingLogged_ = true;
        }
        accelx = 0.0f;
        accely = stopTilt;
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
    if (accely > fullSpeedTilt) {
        accely = fullSpeedTilt;
    }
    if (accely < stopTilt) {
        accely = stopTilt;
    }

    engine::Transform& runner = def_.rb->GetTransform();
    const base::Vector3 forward = runner.Forward();
    if (ctrPlaer == 1) {
        direction = forward * def_.variableJoystick->Vertical();
        Turn(def_.variableJoystick->Horizontal());
    } else {
        direction = forward * (accely + 0.8f) / 0.5f;
        Turn(accelx * step * speedR);
    }

    base::Vector3 move = direction * def_.speed;
    if (lvl <= 0) {
        move = move * step;
    } else if (GloballObj::isVisL) {
        move = move * GloballObj::KSpeed * 0.8f * step;
    } else {
        move = move * GloballObj::KSpeed * step;
    }
    def_.rb->MovePosition(def_.rb->Position() + move);

    if (lvl <= 1) {
        marker_.Blink(step);
        marker_.Place(runner.Position());
    }

    if (!GloballObj::isRun) {
        return;
    }
    AdvanceClock(step);
}

void PlaerAccal1::OnFrame() {
    // Steering not yet woken ignores the back key, as it ignores everything else.
    if (isBegin && Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
}

void PlaerAccal1::Turn(float degrees) {
    def_.rb->GetTransform().Rotate({0.0f, degrees, 0.0f});
    def_.compass->GetTransform().Rotate({0.0f, 0.0f, degrees});
}

void PlaerAccal1::AdvanceClock(float step) {
    iTime += step;
    GloballObj::iTime = static_cast<int32_t>(iTime);
    GloballObj::ctrTime -= step;
    const float r = GloballObj::ctrTime;
    // A budget that is not a number cannot be shown; it counts as spent.
    if (std::isnan(r)) {
        Log().Write("Time budget is not a number; the time is up");
    }
    if (!(r >= 0.0f)) {
        def_.tWatch->SetText(RunClock::timesUp);
        GloballObj::isRun = false;
        return;
    }
    std::string text = RunClock::RemainingText(r);
    if (def_.tWatch->GetText() != text) {
        def_.tWatch->SetText(std::move(text));
    }
}

}  // namespace kite::game

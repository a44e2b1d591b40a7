/*
 * Steers and walks the runner in the physics step, while OnFrame handles just the back key. Once
 * the steering reads as ready, a step turns the body, requests a walk, updates the marker and then
 * counts down the time budget shared through GloballObj. The isRun test guards only the clock, so
 * the runner walks even with no run on.
 */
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
#include "game/movement/runner_steering.h"
#include "game/state/globall_obj.h"

namespace kite::game {

void PlaerAccal1::OnCreate() {
    KITE_ASSERT(def_.compass != nullptr && def_.rb != nullptr && def_.variableJoystick != nullptr &&
                def_.plaerPosition != nullptr && def_.tWatch != nullptr);
    // Tilt steering can go minutes without a touch; the screen must not go dark mid-run.
    GetEngine().Platform().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    const RunnerSettings settings = RunnerSettings::Read(Prefs(), Log());
    steering_.Begin(settings, settings.JoystickMode() ? nullptr : Find("Joystick"), Input().Accelerometer().y, Log());
    marker_.Capture(*def_.plaerPosition);
    lvl = settings.lvl;
}

void PlaerAccal1::OnPhysicsStep() {
    const float step = PhysicsStep();
    if (!steering_.Read(Input().Accelerometer(), fullSpeedTilt, stopTilt, Log())) {
        return;
    }

    engine::Transform& runner = def_.rb->GetTransform();
    const base::Vector3 forward = runner.Forward();
    if (steering_.JoystickMode()) {
        direction = forward * def_.variableJoystick->Vertical();
        // Not scaled by the step's length: the stick's value is the degrees turned per physics
        // step.
        Turn(def_.variableJoystick->Horizontal());
    } else {
        // A tilt of -0.8 gives no throttle and -0.3 gives full: -0.55 works out as 0.25 / 0.5, or
        // half.
        direction = forward * (steering_.ForwardTilt() + 0.8f) / 0.5f;
        Turn(steering_.SidewaysTilt() * step * speedR);
    }
    // The heading was read before the turn, so the walk follows the direction the step began with.
    def_.rb->MovePosition(def_.rb->Position() + RunnerSteering::Step(direction, def_.speed, lvl, step));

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
    if (steering_.Awake() && Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
}

void PlaerAccal1::Turn(float degrees) {
    RunnerSteering::Turn(def_.rb->GetGameObject(), *def_.compass, degrees);
}

void PlaerAccal1::AdvanceClock(float step) {
    iTime += static_cast<double>(step);
    GloballObj::iTime = static_cast<int32_t>(iTime);
    // Taken off before the test, so a budget of 0.01 with a step of 0.02 ends the run in this very
    // step.
    GloballObj::ctrTime -= step;
    const float r = GloballObj::ctrTime;
    // A budget that is not a number cannot be shown; it counts as spent.
    if (std::isnan(r)) {
        Log().Write("Time budget is not a number; the time is up");
    }
    // The negated comparison also catches NaN, which r < 0 would let through to RemainingText.
    // Zero still counts as time left.
    if (!(r >= 0.0f)) {
        def_.tWatch->SetText(RunClock::timesUp);
        // With isRun cleared, later steps return before AdvanceClock, so the final text stays and
        // the budget stops falling.
        GloballObj::isRun = false;
        return;
    }
    std::string text = RunClock::RemainingText(r);
    if (def_.tWatch->GetText() != text) {
        def_.tWatch->SetText(std::move(text));
    }
}

}  // namespace kite::game

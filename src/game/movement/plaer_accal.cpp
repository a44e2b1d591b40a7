/*
 * Turns each frame's input into a turn, a throttle direction and, while a run is on, a walk
 * request to the rigid body. Steering sets the direction first and the arrow keys then override or
 * add to it; the marker and the back key are served even with no run on. The last request is
 * compared with where the body got to before a new one replaces it. OnCreate must come first, as
 * it loads the limits that the throttle divides by.
 */
#include "game/movement/plaer_accal.h"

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
#include "game/movement/runner_steering.h"
#include "game/movement/steering_tuning.h"
#include "game/runscreen/dialog_yes.h"
#include "game/runscreen/finish_card.h"
#include "game/runscreen/menu.h"
#include "game/runscreen/panel_shift.h"
#include "game/state/globall_obj.h"

namespace kite::game {

namespace {

// Degrees an arrow key turns the runner in a frame at the reference frame rate.
constexpr float keyTurn = 2.0f;

}  // namespace

void PlaerAccal::OnCreate() {
    KITE_ASSERT(def_.compass != nullptr && def_.rb != nullptr && def_.variableJoystick != nullptr &&
                def_.plaerPosition != nullptr && def_.map != nullptr && def_.tWatch != nullptr);
    // Tilt steering can go minutes without a touch; the screen must not go dark mid-run.
    GetEngine().Platform().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    const RunnerSettings settings = RunnerSettings::Read(Prefs(), Log());
    steering_.Begin(settings, settings.JoystickMode() ? nullptr : Find("Joystick"), Input().Accelerometer().y, Log());
    marker_.Capture(*def_.plaerPosition);
    lvl = settings.lvl;
    const SteeringTuning tuning = SteeringTuning::Read(Prefs(), Log());
    angleMax = tuning.angleMax;
    anglStop = tuning.anglStop;
    // Scaled in place, so SpeedR() reports the tuned rate: 300 with a rotSpeed of 0.5 becomes 150.
    speedR = speedR * tuning.rotSpeed;
}

void PlaerAccal::OnFrame() {
    const float deltaTime = DeltaTime();
    if (!steering_.Read(Input().Accelerometer(), angleMax, anglStop, Log())) {
        return;
    }

    engine::Transform& runner = def_.rb->GetTransform();
    const base::Vector3 forward = runner.Forward();
    if (steering_.JoystickMode()) {
        direction = forward * def_.variableJoystick->Vertical();
        Turn(RunnerSteering::HeldTurn(def_.variableJoystick->Horizontal(), deltaTime));
    } else {
        // Maps anglStop to 0 and angleMax to 1, so the two must differ. With -0.8 and -0.3, a tilt
        // of -0.55 gives 0.25 / 0.5, half throttle.
        direction = forward * (steering_.ForwardTilt() - anglStop) / (angleMax - anglStop);
        Turn(steering_.SidewaysTilt() * deltaTime * speedR);
    }

    if (Input().GetKey(engine::Key::UpArrow)) {
        // Replaces the steering's throttle with full speed, along a heading read afresh after the
        // steering's turn. The arrow turns below come later, so they bend the walk only from the
        // next frame.
        direction = runner.Forward();
    }
    if (Input().GetKey(engine::Key::LeftArrow)) {
        Turn(RunnerSteering::HeldTurn(-keyTurn, deltaTime));
    }
    if (Input().GetKey(engine::Key::RightArrow)) {
        Turn(RunnerSteering::HeldTurn(keyTurn, deltaTime));
    }
    if (Input().GetKeyDown(engine::Key::Z)) {
        GloballObj::isVisL = !GloballObj::isVisL;
        PanelShift::Move(*def_.map, GloballObj::isVisL, intHide);
    }

    if (RunnerSettings::RunnerMarksMapAt(lvl)) {
        marker_.Blink(deltaTime);
        marker_.Place(runner.Position());
    }

    if (Input().GetKeyDown(engine::Key::Escape)) {
        Leave();
    }

    // Must run before walkFrom_ and walkTo_ are overwritten below, since it judges the previous
    // request against the body's present position.
    if (walkSent_) {
        bump_.Feed(walkFrom_, walkTo_, def_.rb->Position(), deltaTime);
    }
    // Noted before AdvanceClock, which may end the run: that frame's walk is still sent, so the
    // next frame must still check it.
    walkSent_ = GloballObj::isRun;
    if (!GloballObj::isRun) {
        bump_.Rest();
        return;
    }
    AdvanceClock(deltaTime);
    walkFrom_ = def_.rb->Position();
    walkTo_ = walkFrom_ + RunnerSteering::Step(direction, def_.speed, lvl, deltaTime);
    def_.rb->MovePosition(walkTo_);
}

void PlaerAccal::Leave() {
    if (DialogYes::IsOpen(CurrentScene())) {
        return;
    }
    // A run under way asks first, as the leave button does; otherwise the back key leaves at once and, unlike the
    // button, keeps the course as it stands: the menus reset it on the way into the next run.
    engine::GameObject* button = Find("menu");
    if (Menu* menu = button != nullptr ? button->GetComponent<Menu>() : nullptr; menu != nullptr && menu->AsksFirst()) {
        menu->Ask();
        return;
    }
    FinishCard::OfferAdvertOnLeaving(CurrentScene());
    Scenes().LoadScene("menu");
}

void PlaerAccal::Turn(float degrees) {
    RunnerSteering::Turn(def_.rb->GetGameObject(), *def_.compass, degrees);
}

void PlaerAccal::AdvanceClock(float deltaTime) {
    iTime += static_cast<double>(deltaTime);
    GloballObj::iTime = static_cast<int32_t>(iTime);
    // This class only reads the budget. Exactly zero does not end the run.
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

}  // namespace kite::game

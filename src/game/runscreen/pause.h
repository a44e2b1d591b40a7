// The pause button "pause": stops the run clock and the runner, and resumes them. The run flag as it stood when
// pausing is kept under "isRun", so resuming a run that was not on (before the start, after the finish) leaves it off.
// While the confirmation dialog asks, the button does nothing.
#pragma once

#include <utility>

#include "engine/resources/picture.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "game/runscreen/run_button.h"

namespace kite::game {

struct PauseDef {
    // Disabled while paused.
    engine::Joystick* joystick = nullptr;
    // Shown on the button while the run is not paused, and while it is.
    engine::PictureRef pause;
    engine::PictureRef play;
    // The button's own image.
    engine::Image* image = nullptr;
};

class Pause final : public RunButton {
public:
    explicit Pause(PauseDef def) : def_(std::move(def)) {}

    void OnCreate() override;

    bool IsPaused() const { return !isPlay; }

    // The pause button of the scene (the object named "pause"), or nullptr when the scene has none.
    static const Pause* InScene(const engine::Scene& scene);
    // The run is on, or paused while it was on: leaving now would throw a run away.
    static bool RunUnderWay(const engine::Scene& scene);

private:
    void Act(const engine::PointerEvent& event) override;

    PauseDef def_;
    bool isPlay = true;
    // What pausing found: whether the run was on.
    bool pausedRunning_ = false;
};

}  // namespace kite::game

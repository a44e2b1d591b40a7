// The ui-test scene's status line: what the accelerometer, the joystick, the scroll bar and the check box read
// this frame; and Escape, the back key, quits.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace kite::app {

struct UiTestProbeDef {
    engine::Text* status = nullptr;
    engine::Text* sliderLabel = nullptr;
    const engine::Joystick* joystick = nullptr;
    const engine::Scrollbar* scrollbar = nullptr;
    const engine::Toggle* toggle = nullptr;
};

class UiTestProbe final : public engine::Behaviour {
public:
    explicit UiTestProbe(const UiTestProbeDef& def) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

private:
    UiTestProbeDef def_;
};

}  // namespace kite::app

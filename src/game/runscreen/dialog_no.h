// The confirmation dialog's no button: closes the dialog and lets the run go on as it was before asking.
#pragma once

#include "engine/scene/game_object.h"
#include "game/runscreen/run_button.h"

namespace kite::game {

struct DialogNoDef {
    // The on-screen joystick's object.
    engine::GameObject* joystick = nullptr;
    // The dialog's object.
    engine::GameObject* dialog = nullptr;
};

class DialogNo final : public RunButton {
public:
    explicit DialogNo(const DialogNoDef& def) : def_(def) {}

    void OnCreate() override;

private:
    void Act(const engine::PointerEvent& event) override;

    DialogNoDef def_;
};

}  // namespace kite::game

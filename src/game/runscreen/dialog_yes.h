// The confirmation dialog's yes button. Each time the dialog is shown it asks its question ("Dialog" 0: reload,
// 1: leave), freezes the run and hides the joystick; yes then does what was asked. The dialog's object must be
// built hidden: showing it is what opens the dialog.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/runscreen/run_button.h"

namespace kite::game {

struct DialogYesDef {
    // The question.
    engine::Text* textQ = nullptr;
    // The on-screen joystick's object.
    engine::GameObject* joystick = nullptr;
};

class DialogYes final : public RunButton {
public:
    explicit DialogYes(const DialogYesDef& def) : def_(def) {}

    void OnEnable() override;

    // Whether the scene's confirmation dialog (the object named "Dialog") stands open.
    static bool IsOpen(const engine::Scene& scene);

    // The question asked when the dialog was last shown, and whether the joystick was shown then.
    int32_t Role() const { return role_; }
    bool JoystickWasShown() const { return joystickWasShown_; }

private:
    void Act(const engine::PointerEvent& event) override;

    DialogYesDef def_;
    int32_t role_ = 0;
    bool joystickWasShown_ = true;
};

}  // namespace kite::game

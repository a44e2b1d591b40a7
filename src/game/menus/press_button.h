// A menu button with press feedback: it shrinks a little while pressed and acts when released.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace kite::game {

class PressButton : public engine::Behaviour {
public:
    static constexpr float pressedScale = 0.9f;
    // The feedback every pressable object of the game gives: a little smaller while pressed, full size again after.
    static void ShowPressed(engine::Transform& transform);
    static void ShowReleased(engine::Transform& transform);

    void OnPress(const engine::PointerEvent& event) override;
    // Back to full size first, then the button's action.
    void OnRelease(const engine::PointerEvent& event) override;

protected:
    virtual void Act() = 0;
};

}  // namespace kite::game

// A button of the run screen: it shrinks a little while pressed and acts when released.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::game {

class RunButton : public engine::Behaviour {
public:
    void OnPress(const engine::PointerEvent& event) override;
    // Back to full size first, then the button's action.
    void OnRelease(const engine::PointerEvent& event) override;

protected:
    virtual void Act(const engine::PointerEvent& event) = 0;
};

}  // namespace kite::game

// Shows where a slider stands: its knob at the slider's value along the track and the track filled up to it. The
// slider's own scroll bar takes the presses and holds the value; this only follows it.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::engine {
class Scrollbar;
class UiRect;
}  // namespace kite::engine

namespace kite::game {

struct SliderLookDef {
    const engine::Scrollbar* scrollbar = nullptr;
    // The filled part of the track, from the track's left end, and the knob, both children of the slider.
    engine::UiRect* fill = nullptr;
    engine::UiRect* knob = nullptr;
};

class SliderLook final : public engine::Behaviour {
public:
    explicit SliderLook(const SliderLookDef& def = {}) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

private:
    void Follow();

    SliderLookDef def_;
};

}  // namespace kite::game

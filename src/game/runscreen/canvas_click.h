// The run screen's tap area: a tap on the left half shows or hides the map panel, on the right half the run
// buttons "reload", "pause" and "menu". A hidden panel stands intHide to the left of its place.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "game/runscreen/run_button.h"

namespace kite::game {

struct CanvasClickDef {
    engine::GameObject* map1 = nullptr;
    engine::GameObject* reload = nullptr;
    engine::GameObject* pouse = nullptr;
    engine::GameObject* menu = nullptr;
};

class CanvasClick final : public RunButton {
public:
    explicit CanvasClick(const CanvasClickDef& def) : def_(def) {}

    void OnCreate() override;

    // The dividing line between the two halves, in pixels.
    float MidleX() const { return midleX; }

private:
    void Act(const engine::PointerEvent& event) override;

    CanvasClickDef def_;
    float midleX = 0.0f;
    int32_t intHide = 10000;
};

}  // namespace kite::game

// Drags the map picture with a finger. The press remembers where the finger and the map stood, so the map
// moves by the drag distance instead of jumping its pivot under the finger.
#pragma once

#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace kite::game {

struct RotateControllerDef {
    // The map picture.
    engine::GameObject* map = nullptr;
};

class RotateController final : public engine::Behaviour {
public:
    explicit RotateController(const RotateControllerDef& def) : def_(def) {}

    void OnCreate() override;
    void OnPress(const engine::PointerEvent& event) override;
    // A release ends the drag; it is not passed on, so letting go of the map never counts as a tap behind it.
    void OnRelease(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

private:
    RotateControllerDef def_;
    // Where the finger went down, and where the map stood then.
    base::Vector3 pos;
    base::Vector2 posS;
};

}  // namespace kite::game

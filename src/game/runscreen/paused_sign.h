// The run screen's "Paused" sign: shown while the pause button holds the run, hidden otherwise, so a paused run
// reads as paused at a glance and not only by the button's picture.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::engine {
class GameObject;
}

namespace kite::game {

class Pause;

struct PausedSignDef {
    const Pause* pause = nullptr;
    // The sign itself; it must not carry this script, which keeps running while the sign is hidden.
    engine::GameObject* sign = nullptr;
};

class PausedSign final : public engine::Behaviour {
public:
    explicit PausedSign(const PausedSignDef& def = {}) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

private:
    PausedSignDef def_;
};

}  // namespace kite::game

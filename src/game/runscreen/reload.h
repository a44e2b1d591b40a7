// The reload button "reload": starts the same course again from the beginning. The course choice in the
// preference store is kept. With a confirmation dialog wired, a run under way asks "Reload distance?" first.
#pragma once

#include "engine/scene/game_object.h"
#include "game/runscreen/run_button.h"

namespace kite::game {

struct ReloadDef {
    // The confirmation dialog, hidden until asked for; without one the button acts at once.
    engine::GameObject* go = nullptr;
};

class Reload final : public RunButton {
public:
    explicit Reload(const ReloadDef& def = {}) : def_(def) {}

private:
    void Act(const engine::PointerEvent& event) override;

    ReloadDef def_;
};

}  // namespace kite::game

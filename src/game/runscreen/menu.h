// The leave button "menu": back to the main menu. With a confirmation dialog wired, a run under way asks
// "Quit menu?" first.
#pragma once

#include "engine/scene/game_object.h"
#include "game/runscreen/run_button.h"

namespace kite::game {

struct MenuDef {
    // The confirmation dialog, hidden until asked for; without one the button acts at once.
    engine::GameObject* go = nullptr;
};

class Menu final : public RunButton {
public:
    explicit Menu(const MenuDef& def = {}) : def_(def) {}

    // What a tap does: asks while a run is under way, else resets the course and leaves for the main menu (after
    // the finish card, with the advert the finish offers).
    void Ask();
    // Whether a tap now would ask "Quit menu?" rather than leave.
    bool AsksFirst() const;

private:
    void Act(const engine::PointerEvent& event) override;

    MenuDef def_;
};

}  // namespace kite::game

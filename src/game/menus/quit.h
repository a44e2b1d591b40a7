// A button with press feedback and nothing else: the app is left by the back key on the main menu.
#pragma once

#include "game/menus/press_button.h"

namespace kite::game {

class Quit final : public PressButton {
private:
    void Act() override {}
};

}  // namespace kite::game

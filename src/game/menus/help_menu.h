// A button of the help screens: "menu" returns to the main menu, "back" to the first help screen. On Android the
// back key returns to the main menu.
#pragma once

#include "game/menus/press_button.h"

namespace kite::game {

class HelpMenu final : public PressButton {
public:
    void OnFrame() override;

private:
    void Act() override;
};

}  // namespace kite::game

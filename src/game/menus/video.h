// The tutorial-video button: opens the video's web address with the device's handler; the screen stays.
#pragma once

#include "game/menus/press_button.h"

namespace kite::game {

class Video final : public PressButton {
private:
    void Act() override;
};

}  // namespace kite::game

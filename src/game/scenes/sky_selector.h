// The run screen's sky selector: a small button showing the sky in force, which opens a panel of ten thumbnails, one
// per sky.
#pragma once

#include "game/scenes/ui_kit.h"

namespace kite::game {

void AddSkySelector(UiKit& kit);

}  // namespace kite::game

/*
 * Loads the scene that belongs to the pressed button's name; a button with another name does
 * nothing, while the Android back key works from whichever object carries this script.
 */
#include "game/menus/help_menu.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace kite::game {

void HelpMenu::Act() {
    const std::string& name = GetGameObject().Name();
    if (name == "menu") {
        Scenes().LoadScene("menu");
    } else if (name == "back") {
        Scenes().LoadScene("Help");
    }
}

void HelpMenu::OnFrame() {
    if (GetEngine().Platform().IsAndroid() && Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
}

}  // namespace kite::game

// The scene builders of the menus: the start scene (advert start-up and the first-start consent step), the main
// menu "menu", the course selection "select", the settings "settings" and the help "Help". Each gives its objects
// the names the menu scripts tell them apart by.
#pragma once

namespace kite::engine {
class Scene;
}

namespace kite::game {

void BuildStartScene(engine::Scene& scene);
void BuildMainMenuScene(engine::Scene& scene);
void BuildSelectScene(engine::Scene& scene);
void BuildSettingsScene(engine::Scene& scene);
void BuildHelpScene(engine::Scene& scene);

}  // namespace kite::game

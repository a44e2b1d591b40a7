#include "game/scenes/menu_parts.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/but_privat.h"
#include "game/menus/help_menu.h"
#include "game/menus/menu_backdrop.h"
#include "game/menus/orientation_setter.h"
#include "game/state/picture_paths.h"

namespace kite::game {

void Backdrop(UiKit& kit) {
    engine::GameObject& background = kit.Fill("Background");
    background.AddComponent<engine::Image>(nullptr, UiKit::Backdrop());
    // A square of the map over the whole screen, whichever way round, dimmed so that the menu reads over it. It
    // shows once painted, and is clear until then.
    const base::Vector2 screen = kit.ReferenceScreen();
    const float side = std::max(screen.x, screen.y);
    engine::GameObject& map = kit.Picture("BackdropMap", At(centre, centre, {side, side}), nullptr,
                                          base::Color{1.0f, 1.0f, 1.0f, 0.0f}, &background);
    map.AddComponent<MenuBackdrop>(
        MenuBackdropDef{map.GetComponent<engine::Image>(), std::string(picture_paths::menuBackdrop), UiKit::MapTint()});
    // A veil of the backdrop's colour softens the map's black lines under the menu's texts.
    kit.Fill("BackdropVeil", &background)
        .AddComponent<engine::Image>(nullptr,
                                     base::Color{UiKit::Backdrop().r, UiKit::Backdrop().g, UiKit::Backdrop().b, 0.35f});
}

void Title(UiKit& kit, const std::string& text) {
    kit.Label("Title", At(top, top, {580.0f, 100.0f}, {0.0f, -36.0f}), text, 56.0f, nullptr, UiKit::Accent(),
              engine::TextAlign::Center, true);
}

void MenuButton(UiKit& kit) {
    kit.Button("menu", At(topLeft, topLeft, {220.0f, 96.0f}, {30.0f, -30.0f}), "Menu").AddComponent<HelpMenu>();
}

void PrivacyButton(UiKit& kit) {
    kit.Button("BtnPrivacy", At(bottomRight, bottomRight, {280.0f, 96.0f}, {-30.0f, 30.0f}), "Privacy", nullptr, 38.0f)
        .AddComponent<ButPrivat>();
}

void TurnFreely(UiKit& kit) {
    kit.GetScene().CreateObject("Orientation").AddComponent<OrientationSetter>(OrientationSetterDef{Orientation::Any});
}

}  // namespace kite::game

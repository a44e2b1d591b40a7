#include "game/scenes/menu_parts.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/but_privat.h"
#include "game/menus/help_menu.h"
#include "game/menus/orientation_setter.h"

namespace kite::game {

void Backdrop(UiKit& kit) {
    engine::GameObject& background = kit.Fill("Background");
    background.AddComponent<engine::Image>(nullptr, UiKit::Backdrop());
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

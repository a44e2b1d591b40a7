// What the menu screens share: where their elements sit, the backdrop and the title, the buttons back to the main
// menu and to the privacy options, and a phone free to turn.
#pragma once

#include <string>

#include "base/vector2.h"
#include "game/scenes/ui_kit.h"

namespace kite::game {

// Anchors of an element in its parent and pivots of the element, 0..1 across and up.
inline constexpr base::Vector2 top{0.5f, 1.0f};
inline constexpr base::Vector2 topLeft{0.0f, 1.0f};
inline constexpr base::Vector2 bottomLeft{0.0f, 0.0f};
inline constexpr base::Vector2 bottomRight{1.0f, 0.0f};
inline constexpr base::Vector2 centre{0.5f, 0.5f};
inline constexpr base::Vector2 left{0.0f, 0.5f};

// The screen's dark green behind everything.
void Backdrop(UiKit& kit);
// The screen's title at the top.
void Title(UiKit& kit, const std::string& text);
// The button back to the main menu of the screens that have no script of their own for it.
void MenuButton(UiKit& kit);
void PrivacyButton(UiKit& kit);
// Every menu is laid out for either way round, so the phone may turn freely.
void TurnFreely(UiKit& kit);

}  // namespace kite::game

// What the run scenes and the symbol demonstration share: the runner, the joystick and the compass in their corners,
// the run screen's dark panels and its picture buttons.
#pragma once

#include <string>
#include <string_view>

#include "game/scenes/ui_kit.h"

namespace kite::engine {
class GameObject;
class Rigidbody;
class Scene;
}  // namespace kite::engine

namespace kite::game {

// The joystick in the bottom-left corner, and the height its top reaches.
inline constexpr float stickSide = 300.0f;
inline constexpr float stickMargin = 40.0f;
inline constexpr float stickTop = stickMargin + stickSide;

inline Place StickPlace() {
    return At({0.0f, 0.0f}, {0.0f, 0.0f}, {stickSide, stickSide}, {stickMargin, stickMargin});
}

// The compass turns about its middle as the runner turns, so that it stays in its corner whatever way it faces.
inline Place CompassPlace() {
    constexpr float side = 210.0f;
    constexpr float margin = 30.0f;
    return At({1.0f, 1.0f}, {0.5f, 0.5f}, {side, side}, {-margin - side * 0.5f, -margin - side * 0.5f});
}

struct Runner {
    engine::GameObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
};

// The runner stands with its pivot at its feet; the renderer looks through its "Main Camera".
Runner AddRunner(engine::Scene& scene);

// A panel of the run screen: a dark, see-through backing that takes no presses.
engine::GameObject& Backing(UiKit& kit, const std::string& name, const Place& place,
                            engine::GameObject* parent = nullptr);

// A picture that takes presses, such as a run button.
engine::GameObject& IconButton(UiKit& kit, const std::string& name, const Place& place, std::string_view picture);

}  // namespace kite::game

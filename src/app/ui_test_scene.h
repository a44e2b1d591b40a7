// "ui-test": a scene of our own that shows every kind of UI element the renderer draws (pictures, tinted and
// see-through images, turned and scaled elements, aligned and wrapped text, a scroll bar, a check box, the
// on-screen joystick) over a sky seen from a camera, with a line that follows the input as it arrives. It lets
// the window, the input and the renderer be tried before the game's own scenes exist, and gives screenshots
// and render tests a scene that does not change under them. Escape quits it.
#pragma once

#include <string_view>

namespace kite::engine {
class Scene;
}

namespace kite::app {

inline constexpr std::string_view uiTestSceneName = "ui-test";

void BuildUiTestScene(engine::Scene& scene);

}  // namespace kite::app

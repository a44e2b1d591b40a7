// Checks a built screen as a player would see it: every shown element inside the screen, and no two shown
// elements that are not nested drawn over each other. Panels hidden by moving them far to the left are skipped.
// Below a clipping window (UiClip) only the part inside the window counts, and a picture that fills the window is
// the ground the window's other elements stand on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/screen.h"

namespace kite::engine {
class Scene;
}

namespace kite::game::scenes {

// One line per problem, naming the elements; empty when the screen is clean.
std::vector<std::string> ScreenProblems(const engine::Scene& scene, const engine::Screen& screen);

}  // namespace kite::game::scenes

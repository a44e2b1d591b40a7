// Lays out every UI element of a scene inside the screen, parents before children.
#pragma once

#include "engine/core/screen.h"

namespace kite::engine {

class Scene;

// Places the elements for newScreen; oldScreen is the size they were placed for (the same at scene build).
void ApplyUiLayout(Scene& scene, const Screen& oldScreen, const Screen& newScreen);

}  // namespace kite::engine

// Marks a UI element as a window: what lies under it in the hierarchy is drawn only inside its rectangle (the
// upright screen rectangle round it), as a map bigger than its panel shows only the part in the panel.
#pragma once

#include "engine/scene/component.h"

namespace kite::engine {

class UiClip final : public Component {};

}  // namespace kite::engine

#include "game/runscreen/scale_map.h"

#include <cmath>
#include <string>

#include "base/log.h"
#include "engine/core/screen.h"
#include "engine/scene/transform.h"

namespace kite::game {

void ScaleMap::OnCreate() {
    const float w = static_cast<float>(GetScreen().width);
    const float h = static_cast<float>(GetScreen().height);
    const float length = std::sqrt(w * w + h * h);
    // A screen with no size (a window still being made) has no aspect to follow; the map keeps its scale.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Log().Write("ScaleMap: screen " + std::to_string(GetScreen().width) + "x" + std::to_string(GetScreen().height) +
                    " has no aspect; map scale left as it is");
        return;
    }
    GetTransform().SetLocalScale({w / length, h / length, 1.0f});
}

}  // namespace kite::game

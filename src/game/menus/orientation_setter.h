// Sets how the screen may be turned while its scene is open, then removes its own object.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"

namespace kite::game {

enum class Orientation : int32_t {
    // The device chooses among all four orientations.
    Any = 0,
    // Starts in portrait; the device may turn it upside down.
    Portrait = 1,
    // Held in portrait.
    PortraitFixed = 2,
    // Starts in landscape-left; the device may turn it to landscape-right.
    Landscape = 3,
    // Held in landscape-left.
    LandscapeFixed = 4,
};

struct OrientationSetterDef {
    Orientation ScreenOrientation = Orientation::Any;
};

class OrientationSetter final : public engine::Behaviour {
public:
    explicit OrientationSetter(const OrientationSetterDef& def = {}) : ScreenOrientation(def.ScreenOrientation) {}

    void OnCreate() override;

private:
    Orientation ScreenOrientation = Orientation::Any;
};

}  // namespace kite::game

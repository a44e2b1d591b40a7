// The light and the haze a world is seen under: the sky's colours from the zenith down to the ground, the sun and
// how far one sees. The game names its skies (game/state/skies.h); the renderer draws whichever look a scene holds.
#pragma once

#include "base/color.h"
#include "base/vector3.h"

namespace kite::engine {

struct SkyLook {
    base::Color zenith = base::Color::White();
    base::Color horizon = base::Color::White();
    // Below the horizon, where the map ends.
    base::Color ground = base::Color::White();
    // Pointing from the sun.
    base::Vector3 sunDirection{0.0f, -1.0f, 0.0f};
    base::Color sunColor = base::Color::White();
    base::Color ambientColor = base::Color::Black();
    // How far one sees, as a share of the clear-day distance.
    float clarity = 1.0f;
};

}  // namespace kite::engine

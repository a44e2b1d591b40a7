// What a picture of the world shows, counted for the render tests: how many pixels carry the control flag's orange
// and how varied its colours are.
#pragma once

#include <cstdint>

#include "engine/resources/picture.h"

namespace kite::engine::gles3::testing {

struct Sight {
    int orangePixels = 0;
    int distinctColours = 0;
};

// The flag's orange as lit in daylight: red well above green, green well above blue.
bool IsFlagOrange(const uint8_t* rgba);
Sight Look(const Picture& picture);

}  // namespace kite::engine::gles3::testing

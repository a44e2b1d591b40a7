// The colours and light a sky material is drawn with. Skies are known by name: the ten named looks are found by
// their names, and any other name picks one of the ten by a stable hash, the same name always the same one.
#pragma once

#include <string_view>

#include "engine/render/gles3/pipeline.h"
#include "engine/render/sky_look.h"

namespace kite::engine::gles3 {

class SkyPalette final {
public:
    static constexpr int count = skyLookCount;

    static SkyColors ForName(std::string_view skyName);
    static SkyColors At(int index);
    // The look's index: its own for one of the ten names, the hashed one for any other.
    static int IndexForName(std::string_view skyName);
    static const SkyLook& LookAt(int index);
};

}  // namespace kite::engine::gles3

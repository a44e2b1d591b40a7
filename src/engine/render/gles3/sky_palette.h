// The colours a sky material is drawn with. Skies are known by name only: each name picks one of ten fixed
// palettes, the same name always the same one, so a sky selector's thumbnails give ten different skies.
#pragma once

#include <string_view>

#include "engine/render/gles3/pipeline.h"

namespace kite::engine::gles3 {

class SkyPalette final {
public:
    static constexpr int count = 10;

    static SkyColors ForName(std::string_view skyName);
    static SkyColors At(int index);
};

}  // namespace kite::engine::gles3

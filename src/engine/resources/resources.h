// Pictures by resource path ("map1", "znaki/z10", ...): the content painters stand behind this interface.
#pragma once

#include <string_view>

#include "engine/resources/picture.h"

namespace kite::engine {

class Resources {
public:
    virtual ~Resources();

    // The picture for a path; the same path gives the same picture. An unknown path gives nullptr.
    virtual PictureRef LoadImage(std::string_view path) = 0;

protected:
    Resources() = default;
    Resources(const Resources&) = default;
    Resources& operator=(const Resources&) = default;
};

}  // namespace kite::engine

// Pictures by resource path ("map1", "znaki/z10", ...): the content painters stand behind this interface.
#pragma once

#include <future>
#include <string_view>

#include "engine/resources/picture.h"

namespace kite::engine {

// A picture that may still be on its way: ready once painted. A future that is not valid never comes.
using PendingPicture = std::shared_future<PictureRef>;

class Resources {
public:
    virtual ~Resources();

    // The picture for a path; the same path gives the same picture. An unknown path gives nullptr.
    virtual PictureRef LoadImage(std::string_view path) = 0;
    // The picture for a path without waiting for it, for resources that can get it ready in the background; the
    // caller looks whether it is ready yet now and then. These resources have it at once: a ready future of what
    // LoadImage gives.
    virtual PendingPicture LoadImageLater(std::string_view path);

    // A future that is ready with the picture.
    static PendingPicture Ready(PictureRef picture);

protected:
    Resources() = default;
    Resources(const Resources&) = default;
    Resources& operator=(const Resources&) = default;
};

}  // namespace kite::engine

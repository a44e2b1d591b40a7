// Textures of the pictures the UI shows, made on first use and kept while the picture lives.
#pragma once

#include <map>
#include <memory>

#include "base/log.h"
#include "engine/render/gles3/texture.h"
#include "engine/resources/picture.h"

namespace kite::engine::gles3 {

class PictureCache final {
public:
    explicit PictureCache(base::Log& log) : log_(&log) {}

    // The picture's texture; nullptr for a picture that cannot be shown (logged once, when first met).
    const Texture* Get(const PictureRef& picture);
    // Gives back the textures of pictures nobody holds any more.
    void EndFrame();

private:
    struct Entry {
        // Tells a live picture from a new one that happens to reuse a freed picture's address.
        std::weak_ptr<const Picture> picture;
        std::unique_ptr<Texture> texture;
    };

    base::Log* log_ = nullptr;
    std::map<const Picture*, Entry> entries_;
};

}  // namespace kite::engine::gles3

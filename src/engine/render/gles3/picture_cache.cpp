/*
 * Keeps one texture per picture address, with a weak reference so the cache never keeps a picture
 * alive; EndFrame sweeps out the expired ones.
 */
#include "engine/render/gles3/picture_cache.h"

namespace kite::engine::gles3 {

const Texture* PictureCache::Get(const PictureRef& picture) {
    if (picture == nullptr) {
        return nullptr;
    }
    auto found = entries_.find(picture.get());
    // An expired reference locks to null, which differs from the live picture, so a stale texture
    // is never returned.
    if (found != entries_.end() && found->second.picture.lock() != picture) {
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        found = entries_.emplace(picture.get(), Entry{picture, Texture::FromPicture(*picture, *log_)}).first;
    }
    return found->second.texture.get();
}

void PictureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kite::engine::gles3

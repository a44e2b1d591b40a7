/*
 * Gives resources without background work a future that is ready from the start, so callers poll
 * it like any other.
 */
#include "engine/resources/resources.h"

#include <utility>

namespace kite::engine {

Resources::~Resources() = default;

PendingPicture Resources::LoadImageLater(std::string_view path) {
    return Ready(LoadImage(path));
}

PendingPicture Resources::Ready(PictureRef picture) {
    std::promise<PictureRef> promise;
    promise.set_value(std::move(picture));
    return promise.get_future().share();
}

}  // namespace kite::engine

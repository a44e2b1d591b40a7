/*
 * Looks up the thumbnails' images once at creation, then serves sky and highlight requests by
 * index. One index picks the child object, its image and its sky, so the three orders must match.
 */
#include "game/runscreen/click.h"

#include <string>

#include "base/log.h"
#include "engine/scene/transform.h"

namespace kite::game {

void Click::OnCreate() {
    for (int i = 0; i < thumbnailCount; ++i) {
        engine::Transform* child = GetTransform().GetChild(i);
        images[static_cast<size_t>(i)] =
            child != nullptr ? child->GetGameObject().GetComponent<engine::Image>() : nullptr;
        // The null entry stays in the array, and SetThumbnailColor skips it, so the other
        // thumbnails keep working.
        if (images[static_cast<size_t>(i)] == nullptr) {
            Log().Write("Sky selector: thumbnail " + std::to_string(i) + " has no image");
        }
    }
}

void Click::SetSky(int index) {
    if (index < 0 || index >= thumbnailCount) {
        return;
    }
    // The sky list may be shorter than the thumbnail row: with 7 skies, indices 7 to 9 end here
    // and the current sky stays.
    if (static_cast<size_t>(index) >= skies.size()) {
        Log().Write("Sky selector: no sky for thumbnail " + std::to_string(index));
        return;
    }
    CurrentScene().SetSky(skies[static_cast<size_t>(index)]);
}

void Click::LightUp(int index) {
    SetThumbnailColor(index, base::Color::White());
}

void Click::LightOff(int index) {
    SetThumbnailColor(index, base::Color::White().WithAlpha(0.5f));
}

void Click::SetThumbnailColor(int index, base::Color color) {
    if (index < 0 || index >= thumbnailCount) {
        return;
    }
    if (engine::Image* image = images[static_cast<size_t>(index)]) {
        image->SetColor(color);
    }
}

}  // namespace kite::game

/*
 * Hands pointer events on a thumbnail to the Click on its parent object, naming the sky by index;
 * the sky is set on release, not on press.
 */
#include "game/scenes/sky_thumbnail.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/runscreen/click.h"

namespace kite::game {

// Null without a parent or a Click on it; both handlers then do nothing.
Click* SkyThumbnail::Selector() const {
    engine::Transform* parent = GetGameObject().GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<Click>() : nullptr;
}

void SkyThumbnail::OnPress(const engine::PointerEvent& /*event*/) {
    if (Click* selector = Selector()) {
        selector->LightUp(index_);
    }
}

void SkyThumbnail::OnRelease(const engine::PointerEvent& /*event*/) {
    if (Click* selector = Selector()) {
        selector->SetSky(index_);
        selector->LightOff(index_);
    }
}

}  // namespace kite::game

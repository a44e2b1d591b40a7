/*
 * Passes its index to the selector on the parent when pressed and released, then to the sky
 * button, which is looked up by name.
 */
#include "game/runscreen/sky_thumbnail.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/runscreen/click.h"
#include "game/runscreen/sky_button.h"

namespace kite::game {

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
    Click* selector = Selector();
    // Without a selector no sky was set, so the button must not be told of one.
    if (selector == nullptr) {
        return;
    }
    selector->SetSky(index_);
    // The sky in force stays lit, the others dimmed.
    for (int i = 0; i < Click::thumbnailCount; ++i) {
        // Skipped because this thumbnail was lit by the press and marks the sky now in force.
        if (i != index_) {
            selector->LightOff(i);
        }
    }
    if (engine::GameObject* button = Find("SkyButton")) {
        if (auto* sky = button->GetComponent<SkyButton>()) {
            sky->Chosen(index_);
        }
    }
}

}  // namespace kite::game

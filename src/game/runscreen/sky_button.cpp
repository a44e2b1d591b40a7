/*
 * Toggles the panel on release and takes the chosen sky's picture from the thumbnails by index.
 */
#include "game/runscreen/sky_button.h"

#include "base/assert.h"
#include "engine/ui/image.h"

namespace kite::game {

void SkyButton::OnCreate() {
    KITE_ASSERT(def_.panel != nullptr);
}

void SkyButton::Act(const engine::PointerEvent& /*event*/) {
    def_.panel->SetActive(!def_.panel->ActiveSelf());
}

void SkyButton::Chosen(int index) {
    def_.panel->SetActive(false);
    engine::Image* image = GetGameObject().GetComponent<engine::Image>();
    // An index outside the thumbnails, or a button without an image, leaves the picture alone; the
    // panel is closed by then.
    if (image != nullptr && index >= 0 && static_cast<size_t>(index) < def_.thumbnails.size()) {
        image->SetPicture(def_.thumbnails[static_cast<size_t>(index)]);
    }
}

}  // namespace kite::game

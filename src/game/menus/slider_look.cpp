#include "game/menus/slider_look.h"

#include "base/assert.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_rect.h"

namespace kite::game {

void SliderLook::OnCreate() {
    KITE_ASSERT(def_.scrollbar != nullptr && def_.fill != nullptr && def_.knob != nullptr);
    Follow();
}

void SliderLook::OnFrame() {
    Follow();
}

void SliderLook::Follow() {
    const auto* bar = GetGameObject().GetComponent<engine::UiRect>();
    if (bar == nullptr || def_.scrollbar == nullptr || def_.fill == nullptr || def_.knob == nullptr) {
        return;
    }
    const engine::Rect track = bar->ScreenRect();
    const float value = def_.scrollbar->Value();
    // The scroll bar has no handle of its own, so a press anywhere along it is that share of the way.
    def_.fill->SetSize({track.width * value, def_.fill->Size().y});
    engine::Transform& knob = def_.knob->GetTransform();
    const base::Vector3 at = knob.Position();
    knob.SetPosition({track.x + track.width * value, track.y + track.height * 0.5f, at.z});
}

}  // namespace kite::game

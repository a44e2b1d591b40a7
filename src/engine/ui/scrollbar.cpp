/*
 * Maps a pointer's place along the bar to a value in 0..1. Press and drag both pass through
 * ValueAt, which may return a number outside that range, and then SetValue, which clamps it and
 * tells the listeners when the value changes.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "base/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

namespace kite::engine {

Scrollbar::Scrollbar(const ScrollbarDef& def)
    : value_(std::isnan(def.value) ? 0.0f : base::Clamp01(def.value)),
      handleSize_(std::isnan(def.handleSize) ? 0.2f : base::Clamp01(def.handleSize)) {}

void Scrollbar::SetValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    const float clamped = base::Clamp01(value);
    // Comparing after clamping keeps listeners quiet while a drag continues past the end of the
    // bar.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    // A listener may add listeners; those hear the next change.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        listener(value_);
    }
}

float Scrollbar::ValueAt(const PointerEvent& event) const {
    const UiRect* rect = GetGameObject().GetComponent<UiRect>();
    if (rect == nullptr) {
        return value_;
    }
    const base::Vector3 local =
        GetTransform().InverseTransformPoint({event.position.x, event.position.y, GetTransform().Position().z});
    const Rect bar = rect->LocalRect();
    // The handle's centre travels the bar's length less the handle itself.
    const float travel = bar.width * (1.0f - handleSize_);
    if (travel <= 0.0f) {
        // With no room to travel, returning the current value makes SetValue do nothing and avoids
        // dividing by zero.
        return value_;
    }
    // For a bar from 0 to 100 with handle size 0.2, travel is 80: x 50 gives (50 - 10) / 80 = 0.5.
    return (local.x - bar.x - bar.width * handleSize_ * 0.5f) / travel;
}

void Scrollbar::OnPress(const PointerEvent& event) {
    SetValue(ValueAt(event));
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    SetValue(ValueAt(event));
}

void Scrollbar::OnRelease(const PointerEvent& /*event*/) {}

}  // namespace kite::engine

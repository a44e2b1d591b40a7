/*
 * Flips a switch's state and tells its listeners about real changes.
 */
#include "engine/ui/toggle.h"

namespace kite::engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == isOn_) {
        return;
    }
    isOn_ = isOn;
    // Loops over a copy, since a listener that adds another would otherwise invalidate the
    // iteration.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        listener(isOn_);
    }
}

void Toggle::OnClick(const PointerEvent& /*event*/) {
    SetIsOn(!isOn_);
}

}  // namespace kite::engine

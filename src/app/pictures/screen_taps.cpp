/*
 * Plays a fixed list of taps into the input queue: OnFrame counts frames, has Where turn a tap
 * into a pixel and queues the press, and its next call queues the release at that same point.
 */
#include "app/pictures/screen_taps.h"

#include "base/log.h"
#include "engine/core/screen.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_rect.h"

namespace kite::app {

bool ScreenTaps::Where(const ScreenTap& tap, base::Vector2& point) const {
    if (tap.element.empty()) {
        point = {tap.at.x * static_cast<float>(GetScreen().width), tap.at.y * static_cast<float>(GetScreen().height)};
        return true;
    }
    const engine::GameObject* object = Find(tap.element);
    const engine::UiRect* rect = object != nullptr ? object->GetComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr) {
        Log().Write("Screen taps: no shown element \"" + tap.element + "\" to tap; the tap is left out");
        return false;
    }
    const engine::Rect r = rect->ScreenRect();
    point = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

void ScreenTaps::OnFrame() {
    if (pressed_) {
        Input().QueuePointer(engine::PointerInput{0, engine::PointerPhase::Up, point_});
        pressed_ = false;
        wait_ = 0;
        return;
    }
    // The first test keeps def_.taps[next_] in range. With framesBefore 10 the press goes out on
    // the tenth call; 0 and 1 both press on the first.
    if (next_ >= def_.taps.size() || ++wait_ < def_.taps[next_].framesBefore) {
        return;
    }
    // next_ moves on even when Where fails, so a missing element costs one tap and does not hold
    // up the rest.
    const ScreenTap& tap = def_.taps[next_++];
    if (Where(tap, point_)) {
        Input().QueuePointer(engine::PointerInput{0, engine::PointerPhase::Down, point_});
        pressed_ = true;
    }
    wait_ = 0;
}

}  // namespace kite::app

/*
 * Turns pointer events on the map picture into a drag, a zoom or a tap. A press records where
 * finger and map stand, moves are measured against that pair or, with two fingers down, become a
 * zoom ratio, and the release decides on a tap from the flags left behind.
 */
#include "game/runscreen/rotate_controller.h"

#include "base/assert.h"
#include "engine/ui/pointer_event.h"
#include "game/runscreen/canvas_click.h"
#include "game/runscreen/map_follower.h"

namespace kite::game {

void RotateController::OnCreate() {
    KITE_ASSERT(def_.map != nullptr);
}

void RotateController::OnPress(const engine::PointerEvent& event) {
    fingers_[event.pointerId] = event.position;
    if (fingers_.size() == 1) {
        dragger_ = event.pointerId;
        dragging_ = false;
        pinched_ = false;
        pos = {event.position.x, event.position.y, 0.0f};
        const base::Vector3 mapPosition = def_.map->GetTransform().Position();
        posS = {mapPosition.x, mapPosition.y};
    } else {
        pinched_ = true;
        dragging_ = false;
    }
}

void RotateController::OnRelease(const engine::PointerEvent& event) {
    fingers_.erase(event.pointerId);
    // Judged before dragging_ is cleared below, otherwise the end of a drag would pass for a tap.
    const bool tap = !dragging_ && !pinched_ && event.pointerId == dragger_;
    if (fingers_.empty()) {
        dragging_ = false;
    }
    if (tap && def_.tapArea != nullptr) {
        def_.tapArea->OnRelease(event);
    }
}

void RotateController::OnDrag(const engine::PointerEvent& event) {
    const auto finger = fingers_.find(event.pointerId);
    if (finger == fingers_.end()) {
        return;
    }
    if (fingers_.size() >= 2) {
        const float before = Spread();
        finger->second = event.position;
        const float after = Spread();
        if (def_.follower != nullptr && before > 0.0f && after > 0.0f) {
            def_.follower->Zoom(after / before);
        }
        return;
    }
    finger->second = event.position;
    if (pinched_ || event.pointerId != dragger_) {
        return;
    }
    // Tested only until the drag begins, so a finger that returns to its starting point keeps
    // dragging.
    if (!dragging_ && (event.position - base::Vector2{pos.x, pos.y}).Magnitude() <= def_.tapSlop) {
        return;
    }
    dragging_ = true;
    // Pressed at x 100 with the map at 400, a finger now at 160 puts the map at 460.
    def_.map->GetTransform().SetPosition({posS.x + event.position.x - pos.x, event.position.y + posS.y - pos.y, 0.0f});
}

float RotateController::Spread() const {
    if (fingers_.size() < 2) {
        return 0.0f;
    }
    // Ordered by pointer id, so of three fingers the two lowest ids count.
    const auto first = fingers_.begin();
    const auto second = std::next(first);
    return (second->second - first->second).Magnitude();
}

}  // namespace kite::game

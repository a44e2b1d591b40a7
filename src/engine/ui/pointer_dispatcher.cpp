/*
 * Finds the element under each pointer that goes down, remembers it by pointer id, and sends that
 * pointer's later moves and release to the same element wherever the pointer has gone. Events
 * travel through Bubble, which climbs the parents until an object handles them. The pressed_ map
 * links the phases: Down writes an entry, Move updates its last position and Up removes it, so a
 * Move or Up without a Down is ignored.
 */
#include "engine/ui/pointer_dispatcher.h"

#include "engine/scene/scene.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"

namespace kite::engine {

namespace {

// Visits parents before children and overwrites hit on each match, so the last match wins: where a
// panel and its child button both contain the point, the button replaces the panel. An inactive or
// destroyed object hides its whole subtree.
void HitTestTree(GameObject& object, base::Vector2 position, GameObject*& hit) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    const UiRect* rect = object.GetComponent<UiRect>();
    if (rect != nullptr && rect->RaycastTarget() && rect->ContainsScreenPoint(position)) {
        hit = &object;
    }
    // What a clip hides is not there to be touched: nothing under it catches a pointer outside its rectangle.
    if (rect != nullptr && object.GetComponent<UiClip>() != nullptr && !rect->ScreenBounds().Contains(position)) {
        // Only this object's children are skipped; a hit already found elsewhere stays.
        return;
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        HitTestTree(transform.GetChild(i)->GetGameObject(), position, hit);
    }
}

// Offers the event to each object from the element upward until one of its components handles it.
template <typename Send>
void Bubble(Scene& scene, GameObject* element, Send send) {
    for (GameObject* object = element; object != nullptr;) {
        bool handled = false;
        // The list may grow while a handler runs; new components join the next event.
        const size_t count = object->Components().size();
        for (size_t i = 0; i < count; ++i) {
            Component& component = *object->Components()[i];
            scene.Call([&] { send(component); });
            // Every component counted above gets the event even after one has handled it; handling
            // only stops the climb to the parent.
            if (!component.TakePointerUnhandled()) {
                handled = true;
            }
        }
        if (handled) {
            return;
        }
        Transform* parent = object->GetTransform().Parent();
        object = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
}

}  // namespace

GameObject* PointerDispatcher::HitTest(const Scene& scene, base::Vector2 position) {
    GameObject* hit = nullptr;
    for (GameObject* root : scene.Roots()) {
        HitTestTree(*root, position, hit);
    }
    return hit;
}

void PointerDispatcher::Dispatch(Scene& scene, const std::vector<PointerInput>& pointers) {
    for (const PointerInput& input : pointers) {
        switch (input.phase) {
            case PointerPhase::Down: {
                GameObject* element = HitTest(scene, input.position);
                // A press that hits nothing is still recorded, with id 0. Keeping an id instead of
                // a pointer makes later phases look the element up again, as it may be gone by
                // then.
                pressed_[input.pointerId] =
                    Pressed{element != nullptr ? element->Id() : 0, input.position, input.position};
                if (element != nullptr) {
                    const PointerEvent event{input.pointerId, input.position, {}, input.position};
                    Bubble(scene, element, [&](Component& c) { c.OnPress(event); });
                }
                break;
            }
            case PointerPhase::Move: {
                const auto it = pressed_.find(input.pointerId);
                if (it == pressed_.end()) {
                    break;
                }
                Pressed& state = it->second;
                const PointerEvent event{input.pointerId, input.position, input.position - state.lastPosition,
                                         state.pressPosition};
                // Updated even when no drag is sent, so each delta covers one move only: a press
                // at x 10 followed by moves to 13 and 18 gives deltas of 3 and 5.
                state.lastPosition = input.position;
                GameObject* element = scene.FindById(state.element);
                if (element != nullptr && element->ActiveInHierarchy() && event.delta != base::Vector2{}) {
                    Bubble(scene, element, [&](Component& c) { c.OnDrag(event); });
                }
                break;
            }
            case PointerPhase::Up: {
                const auto it = pressed_.find(input.pointerId);
                if (it == pressed_.end()) {
                    break;
                }
                // Copied because erasing destroys the map's entry. Erasing before the lookup ends
                // the press even if the element is gone or inactive.
                const Pressed state = it->second;
                pressed_.erase(it);
                GameObject* element = scene.FindById(state.element);
                if (element == nullptr || !element->ActiveInHierarchy()) {
                    break;
                }
                const PointerEvent event{input.pointerId, input.position, input.position - state.lastPosition,
                                         state.pressPosition};
                Bubble(scene, element, [&](Component& c) { c.OnRelease(event); });
                // Tested after the release handlers have run, so an element they deactivate gets
                // no click. The click bubbles separately from the release and may be handled by a
                // different ancestor.
                if (HitTest(scene, input.position) == element && element->ActiveInHierarchy()) {
                    Bubble(scene, element, [&](Component& c) { c.OnClick(event); });
                }
                break;
            }
        }
    }
}

}  // namespace kite::engine

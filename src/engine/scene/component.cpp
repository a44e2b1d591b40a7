/*
 * Reaches the scene and the engine through the owning game object, which is known only once the
 * component is attached. The default pointer hooks just raise a flag, so an override that leaves
 * the base uncalled counts as handling the event.
 */
#include "engine/scene/component.h"

#include "base/assert.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::engine {

GameObject& Component::GetGameObject() const {
    KITE_ASSERT(gameObject_ != nullptr);
    return *gameObject_;
}

Transform& Component::GetTransform() const {
    return GetGameObject().GetTransform();
}

Engine& Component::GetEngine() const {
    return GetGameObject().GetScene().GetEngine();
}

void Component::OnPress(const PointerEvent& /*event*/) {
    pointerUnhandled_ = true;
}
void Component::OnRelease(const PointerEvent& /*event*/) {
    pointerUnhandled_ = true;
}
void Component::OnClick(const PointerEvent& /*event*/) {
    pointerUnhandled_ = true;
}
void Component::OnDrag(const PointerEvent& /*event*/) {
    pointerUnhandled_ = true;
}

}  // namespace kite::engine

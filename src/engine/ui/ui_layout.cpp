/*
 * Carries a scene's UI from one screen size to another in two full walks of the hierarchy. The
 * first walk records each element's offset from its anchor point in the old rectangles, the second
 * sets sizes and positions from those offsets in the new ones. The walks can't be merged: placing
 * a parent changes the rectangle its children's offsets are measured from.
 */
#include "engine/ui/ui_layout.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"

namespace kite::engine {

namespace {

Rect ScreenRect(const Screen& screen) {
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Capture(GameObject& object, const Rect& parentRect) {
    // An object without a UiRect hands its parent's rectangle on to its children unchanged.
    Rect childParent = parentRect;
    if (UiRect* rect = object.GetComponent<UiRect>()) {
        rect->CaptureLayout(parentRect);
        childParent = rect->ScreenRect();
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Capture(transform.GetChild(i)->GetGameObject(), childParent);
    }
}

void Place(GameObject& object, const Rect& parentRect) {
    Rect childParent = parentRect;
    if (UiRect* rect = object.GetComponent<UiRect>()) {
        rect->PlaceLayout(parentRect);
        childParent = rect->ScreenRect();
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Place(transform.GetChild(i)->GetGameObject(), childParent);
    }
}

}  // namespace

void ApplyUiLayout(Scene& scene, const Screen& oldScreen, const Screen& newScreen) {
    const std::vector<GameObject*> roots = scene.Roots();
    for (GameObject* root : roots) {
        Capture(*root, ScreenRect(oldScreen));
    }
    for (GameObject* root : roots) {
        Place(*root, ScreenRect(newScreen));
    }
}

}  // namespace kite::engine

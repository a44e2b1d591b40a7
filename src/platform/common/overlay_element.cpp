#include "platform/common/overlay_element.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::platform {

OverlayElement::~OverlayElement() {
    if (onDiscard_) {
        // Moved out first: the owner may do anything, even forget this element.
        const std::function<void()> discard = std::move(onDiscard_);
        discard();
    }
}

void OverlayElement::OnPress(const engine::PointerEvent& /*event*/) {}

void OverlayElement::OnRelease(const engine::PointerEvent& /*event*/) {}

void OverlayElement::OnClick(const engine::PointerEvent& /*event*/) {
    if (onClick_) {
        // A copy: the action may close the overlay and with it this element.
        const std::function<void()> action = onClick_;
        action();
    }
}

void OverlayElement::OnDrag(const engine::PointerEvent& /*event*/) {}

engine::GameObject& OverlayElement::Create(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                           const engine::UiRectDef& rect) {
    engine::GameObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<engine::UiRect>(rect);
    return object;
}

engine::UiRectDef OverlayElement::TopRow(float top, float height, float margin) {
    engine::UiRectDef rect;
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.size = {-2.0f * margin, height};
    rect.offset = {0.0f, -top};
    return rect;
}

engine::UiRectDef OverlayElement::Fill(float margin) {
    engine::UiRectDef rect;
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.size = {-2.0f * margin, -2.0f * margin};
    return rect;
}

}  // namespace kite::platform

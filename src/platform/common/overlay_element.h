// An element of an overlay the platform puts over the current screen (a consent dialog, a house advert): it takes
// every pointer event, so that nothing beneath sees it, runs an action on click, and says when the scene discards
// it.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace kite::engine {
class GameObject;
class Scene;
}  // namespace kite::engine

namespace kite::platform {

class OverlayElement final : public engine::Component {
public:
    explicit OverlayElement(std::function<void()> onClick = nullptr, std::function<void()> onDiscard = nullptr)
        : onClick_(std::move(onClick)), onDiscard_(std::move(onDiscard)) {}
    ~OverlayElement() override;

    void OnPress(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event) override;
    void OnClick(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

    // The overlay closes this element on purpose; its discard is then no news.
    void ForgetDiscard() { onDiscard_ = nullptr; }

    // A UI element under parent (the screen when nullptr), placed by the rectangle.
    static engine::GameObject& Create(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                      const engine::UiRectDef& rect);
    // Anchored across the parent's width at its top: from `top` pixels below the top edge, `height` tall, `margin`
    // in from each side.
    static engine::UiRectDef TopRow(float top, float height, float margin);
    // Stretched over the parent, `margin` in from every edge.
    static engine::UiRectDef Fill(float margin);

private:
    std::function<void()> onClick_;
    std::function<void()> onDiscard_;
};

}  // namespace kite::platform

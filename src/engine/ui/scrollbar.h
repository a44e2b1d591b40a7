// A horizontal scroll bar whose handle the player drags; its value runs 0..1 from left to right.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace kite::engine {

struct ScrollbarDef {
    float value = 0.0f;
    // The handle's share of the bar's length, 0..1.
    float handleSize = 0.2f;
};

class Scrollbar final : public Component {
public:
    using Listener = std::function<void(float value)>;

    explicit Scrollbar(const ScrollbarDef& def = {});

    float Value() const { return value_; }
    float HandleSize() const { return handleSize_; }
    // Clamps to 0..1 and notifies the listeners only when the value changes; NaN leaves it as it is.
    void SetValue(float value);
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    void OnPress(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;

private:
    float ValueAt(const PointerEvent& event) const;

    float value_ = 0.0f;
    float handleSize_ = 0.2f;
    std::vector<Listener> listeners_;
};

}  // namespace kite::engine

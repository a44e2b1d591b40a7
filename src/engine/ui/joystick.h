// The on-screen joystick: a pointer held on it reports two axes in -1..1, measured from its centre.
#pragma once

#include "base/vector2.h"
#include "engine/scene/component.h"

namespace kite::engine {

class Joystick final : public Component {
public:
    float Horizontal() const { return enabled_ ? axes_.x : 0.0f; }
    float Vertical() const { return enabled_ ? axes_.y : 0.0f; }
    bool IsEnabled() const { return enabled_; }
    // A disabled joystick reads 0 on both axes and ignores pointers.
    void Enable() { enabled_ = true; }
    void Disable();

    void OnPress(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;

private:
    void Follow(base::Vector2 position);

    base::Vector2 axes_;
    bool enabled_ = true;
    bool held_ = false;
};

}  // namespace kite::engine

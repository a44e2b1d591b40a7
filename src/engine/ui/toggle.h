// An on/off switch that flips when clicked.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace kite::engine {

class Toggle final : public Component {
public:
    using Listener = std::function<void(bool isOn)>;

    explicit Toggle(bool isOn = false) : isOn_(isOn) {}

    bool IsOn() const { return isOn_; }
    // Notifies the listeners only when the state changes.
    void SetIsOn(bool isOn);
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    void OnClick(const PointerEvent& event) override;

private:
    bool isOn_ = false;
    std::vector<Listener> listeners_;
};

}  // namespace kite::engine

/*
 * Collects key, stick, wheel and pointer changes between frames and turns them into one reading
 * for the frame. The setters fill held state and queues. Latch then moves the queues into what the
 * getters return, so it has to run before scripts read a frame.
 */
#include "engine/input/input_state.h"

#include <cmath>

#include "base/mathf.h"

namespace kite::engine {

void InputState::SetKey(Key key, bool held) {
    // A repeat while the key is held adds no press; a tap released before Latch still counts.
    if (held && !held_[Index(key)]) {
        pressedSinceLatch_[Index(key)] = true;
    }
    held_[Index(key)] = held;
}

void InputState::SetAnalogAxis(Axis axis, float value) {
    analogAxis_[Index(axis)] = std::isfinite(value) ? base::Clamp(value, -1.0f, 1.0f) : 0.0f;
}

void InputState::AddScroll(float steps) {
    if (std::isfinite(steps)) {
        queuedScroll_ += steps;
    }
}

void InputState::Latch(float deltaTime) {
    down_ = pressedSinceLatch_;
    scroll_ = queuedScroll_;
    queuedScroll_ = 0.0f;
    pressedSinceLatch_ = {};
    framePointers_.swap(queuedPointers_);
    queuedPointers_.clear();

    const float targets[2] = {
        static_cast<float>(GetKey(Key::RightArrow)) - static_cast<float>(GetKey(Key::LeftArrow)),
        static_cast<float>(GetKey(Key::UpArrow)) - static_cast<float>(GetKey(Key::DownArrow)),
    };
    for (size_t i = 0; i < 2; ++i) {
        float& value = keyAxis_[i];
        const float target = targets[i];
        // Pressing the opposite way snaps through zero, as players expect from a keyboard.
        if (target != 0.0f && value * target < 0.0f) {
            // With default rates and 0.1 s, 0.5 heading for -1 becomes 0, then -0.3.
            value = 0.0f;
        }
        const float rate = target != 0.0f ? def_.axisSensitivity : def_.axisGravity;
        value = base::MoveTowards(value, target, rate * deltaTime);
    }
}

float InputState::GetAxis(Axis axis) const {
    // Key 1 plus stick 0.5 reads 1.
    return base::Clamp(keyAxis_[Index(axis)] + analogAxis_[Index(axis)], -1.0f, 1.0f);
}

float InputState::GetAxis(std::string_view name) const {
    if (name == "Horizontal") {
        return GetAxis(Axis::Horizontal);
    }
    if (name == "Vertical") {
        return GetAxis(Axis::Vertical);
    }
    return 0.0f;
}

}  // namespace kite::engine

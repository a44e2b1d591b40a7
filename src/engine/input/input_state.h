// What the player does, as the scripts read it: keys, the two steering axes, the accelerometer and pointers.
// The platform (or a test) feeds it between frames; the engine latches it at the start of each frame.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/input/key.h"

namespace kite::engine {

enum class PointerPhase { Down, Move, Up };

// A raw pointer change as the platform reports it, in screen pixels (origin bottom-left, y up).
struct PointerInput {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    base::Vector2 position;
};

enum class Axis { Horizontal, Vertical };

struct InputStateDef {
    // How fast a key-driven axis moves toward its target, in units per second, and falls back when released.
    float axisSensitivity = 3.0f;
    float axisGravity = 3.0f;
};

class InputState final {
public:
    explicit InputState(const InputStateDef& def = {}) : def_(def) {}

    // Fed by the platform between frames.
    void SetKey(Key key, bool held);
    void SetAccelerometer(base::Vector3 acceleration) { accelerometer_ = acceleration; }
    // An analogue value for an axis (a gamepad stick) added to the keys' value, -1..1.
    void SetAnalogAxis(Axis axis, float value);
    void QueuePointer(const PointerInput& pointer) { queuedPointers_.push_back(pointer); }
    // Mouse-wheel turns since the last frame, positive away from the player.
    void AddScroll(float steps);

    // Start of a frame: keys pressed since the last frame count as gone down in this one; axes move.
    void Latch(float deltaTime);

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    // The named axis, -1..1: arrow keys smoothed toward their target plus any analogue value.
    float GetAxis(Axis axis) const;
    // By the names the scripts use: "Horizontal" and "Vertical"; any other name reads 0.
    float GetAxis(std::string_view name) const;
    base::Vector3 Accelerometer() const { return accelerometer_; }
    // How the player tilts the phone where the device has no sensor of its own (a desktop's keys), in a few
    // words for the game's prompts; empty where a real sensor reads the tilt.
    void SetTiltHint(std::string hint) { tiltHint_ = std::move(hint); }
    const std::string& TiltHint() const { return tiltHint_; }

    bool GyroEnabled() const { return gyroEnabled_; }
    void SetGyroEnabled(bool enabled) { gyroEnabled_ = enabled; }

    // Mouse-wheel turns in this frame.
    float Scroll() const { return scroll_; }

    // Pointer changes latched for this frame, in the order they happened.
    const std::vector<PointerInput>& Pointers() const { return framePointers_; }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static size_t Index(Axis axis) { return static_cast<size_t>(axis); }

    InputStateDef def_;
    std::array<bool, keyCount> held_{};
    std::array<bool, keyCount> pressedSinceLatch_{};
    std::array<bool, keyCount> down_{};
    std::array<float, 2> keyAxis_{};
    std::array<float, 2> analogAxis_{};
    base::Vector3 accelerometer_{0.0f, 0.0f, -1.0f};
    bool gyroEnabled_ = false;
    std::string tiltHint_;
    float queuedScroll_ = 0.0f;
    float scroll_ = 0.0f;
    std::vector<PointerInput> queuedPointers_;
    std::vector<PointerInput> framePointers_;
};

}  // namespace kite::engine

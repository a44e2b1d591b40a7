/*
 * Integrates held controls into two angles frame by frame and turns them into a gravity reading on
 * request.
 */
#include "platform/sdl/virtual_tilt.h"

#include <cmath>

#include "base/mathf.h"

namespace kite::platform {

namespace {

constexpr float maxPitch = 90.0f;
constexpr float degreesToRadians = 3.14159265358979323846f / 180.0f;

// A NaN would slip through a clamp's comparisons and stay in the angle for good.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

VirtualTilt::VirtualTilt(const VirtualTiltDef& def) : def_(def) {}

void VirtualTilt::Level() {
    pitch_ = 0.0f;
    roll_ = 0.0f;
}

void VirtualTilt::Advance(const TiltControls& controls, float deltaTime) {
    // Written as a negation so that NaN is refused as well.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        return;
    }
    const float rate = controls.fine ? def_.fineFactor : 1.0f;
    const float stickSideways = base::Clamp(Finite(controls.stickSideways), -1.0f, 1.0f);
    const float stickForward = base::Clamp(Finite(controls.stickForward), -1.0f, 1.0f);

    // A key and the stick together still tilt at no more than the full rate.
    const float pitchInput = base::Clamp(
        static_cast<float>(controls.forward) - static_cast<float>(controls.back) + stickForward, -1.0f, 1.0f);
    pitch_ = base::Clamp(pitch_ + pitchInput * def_.pitchRate * rate * deltaTime, 0.0f, maxPitch);

    const float rollKeys = static_cast<float>(controls.right) - static_cast<float>(controls.left);
    if (rollKeys != 0.0f) {
        // Keys win over the stick; left and right together cancel out and leave it in charge.
        roll_ = base::Clamp(roll_ + rollKeys * def_.rollRate * rate * deltaTime, -def_.maxRoll, def_.maxRoll);
    } else {
        // A stick held to one side holds the phone there; let go, it comes back to level.
        roll_ = base::MoveTowards(roll_, stickSideways * def_.maxRoll, def_.rollReturnRate * deltaTime);
    }
}

base::Vector3 VirtualTilt::Accelerometer() const {
    const float pitch = pitch_ * degreesToRadians;
    const float roll = roll_ * degreesToRadians;
    // Lying flat and level, pitch 90 and roll 0, this gives about (0, 0, -1).
    return {std::sin(roll), -std::cos(roll) * std::cos(pitch), -std::cos(roll) * std::sin(pitch)};
}

}  // namespace kite::platform

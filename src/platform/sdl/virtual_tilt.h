// A phone held in the hand, for desktops that have no accelerometer: keys or a gamepad stick tilt it, and it
// reports what a phone's accelerometer would read at that attitude.
//
// The attitude is a forward tilt (pitch: 0 standing upright, 90 lying flat on its back) and a sideways tilt
// (roll: positive when the right edge is lower). The reading follows the device-axis convention of the game: x
// along the short edge, positive when the right edge is lower; y along the long edge, -1 upright and 0 flat;
// z out of the screen, -1 lying flat face up. The sideways tilt turns the phone about the level line from the
// player's eyes through it, as a steering wheel turns, so x is the sine of the sideways tilt whatever the forward
// tilt; as on a real phone, tilting sideways also takes a little off y. The sideways tilt springs back to level
// when nothing holds it; the forward tilt stays where it was left, as a hand holds a phone.
#pragma once

#include "base/vector3.h"

namespace kite::platform {

struct VirtualTiltDef {
    // Degrees per second while a key is held.
    float pitchRate = 60.0f;
    float rollRate = 90.0f;
    // Degrees per second back toward level once no key or stick holds the sideways tilt.
    float rollReturnRate = 180.0f;
    float maxRoll = 45.0f;
    // The rates' share while the fine key is held, for setting an exact angle.
    float fineFactor = 0.25f;
};

// What is held this frame.
struct TiltControls {
    bool forward = false;
    bool back = false;
    bool left = false;
    bool right = false;
    bool fine = false;
    // A gamepad stick, each -1..1: sideways sets the roll directly, forward (pushed away) tilts like the keys.
    float stickSideways = 0.0f;
    float stickForward = 0.0f;
};

class VirtualTilt final {
public:
    explicit VirtualTilt(const VirtualTiltDef& def = {});

    void Advance(const TiltControls& controls, float deltaTime);
    // Upright and level: the phone as the player first picks it up.
    void Level();

    float Pitch() const { return pitch_; }
    float Roll() const { return roll_; }
    base::Vector3 Accelerometer() const;

private:
    VirtualTiltDef def_;
    float pitch_ = 0.0f;
    float roll_ = 0.0f;
};

}  // namespace kite::platform

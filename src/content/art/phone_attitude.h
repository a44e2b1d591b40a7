// A small picture of how the phone is held, for a desktop that steers the tilt from the keyboard or a gamepad: the
// phone from the side (forward tilt) and from the front (sideways tilt), with the accelerometer reading in the angle
// scale of the steering settings.
#pragma once

#include "base/vector3.h"
#include "content/art/canvas.h"
#include "content/art/text_painter.h"

namespace kite::content {

struct PhoneAttitude {
    // From upright (0) to lying flat on its back (90).
    float pitchDegrees = 0.0f;
    // Positive when the right edge is lower.
    float rollDegrees = 0.0f;
    // What the accelerometer reads at this attitude, in units of gravity.
    base::Vector3 accelerometer{0.0f, -1.0f, 0.0f};
};

inline constexpr int phoneAttitudeWidth = 200;
inline constexpr int phoneAttitudeHeight = 112;

// The picture, phoneAttitudeWidth × phoneAttitudeHeight pixels on a dark translucent card.
Canvas PaintPhoneAttitude(const PhoneAttitude& attitude, const TextPainter& painter);

}  // namespace kite::content

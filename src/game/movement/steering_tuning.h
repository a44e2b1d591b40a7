// The tilt-steering limits the tuning sliders set: the forward tilt (accelerometer y) of full speed and of
// standstill, and the factor on the turn rate. Stored values are slider positions, 0..1.
#pragma once

#include "base/log.h"
#include "engine/prefs/pref_store.h"

namespace kite::game {

struct SteeringTuning {
    // Accelerometer y at and above which the throttle is 1, and at and below which it is 0.
    float angleMax = 0.0f;
    float anglStop = -1.0f;
    // Multiplies the turn rate.
    float rotSpeed = 0.5f;

    // A stored value that is not a number takes the slider's default, one outside 0..1 the nearest end, as the
    // slider itself would show it; each with a log line. So angleMax always stays above anglStop.
    static SteeringTuning Read(const engine::PrefStore& prefs, base::Log& log);
};

}  // namespace kite::game

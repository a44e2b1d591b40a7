/*
 * Turns three stored slider positions into steering limits. Each is first brought to a number in
 * 0..1, with a log line if it had to change; the two tilt formulas rely on that range to keep
 * their results apart.
 */
#include "game/movement/steering_tuning.h"

#include <cmath>
#include <string>

#include "base/format.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

float SliderValue(const engine::PrefStore& prefs, engine::PrefKey<float> key, float defaultValue, base::Log& log) {
    const float stored = prefs.Get(key, defaultValue);
    // Must come before the range test: both comparisons are false for NaN, which would then be
    // returned as it is.
    if (std::isnan(stored)) {
        log.Write(std::string(key.name) + " is not a number; using " + base::FormatNumber(defaultValue));
        return defaultValue;
    }
    if (stored < 0.0f || stored > 1.0f) {
        const float clamped = stored < 0.0f ? 0.0f : 1.0f;
        log.Write(std::string(key.name) + " " + base::FormatNumber(stored) + " is outside 0..1; using " +
                  base::FormatNumber(clamped));
        return clamped;
    }
    return stored;
}

}  // namespace

SteeringTuning SteeringTuning::Read(const engine::PrefStore& prefs, base::Log& log) {
    const float maxValue = SliderValue(prefs, keys::angleSpeedMax, 0.2f, log);
    const float stopValue = SliderValue(prefs, keys::angleStop, 0.8f, log);
    SteeringTuning tuning;
    // Runs from 0 down to about -0.778; the default 0.2 gives about -0.156.
    tuning.angleMax = maxValue * -7.0f / 9.0f;
    // Runs from about -0.833 at slider 0 to -1 at slider 1, below every angleMax; the default 0.8
    // gives -(90 - 3) / 90, about -0.967.
    tuning.anglStop = -((1.0f - stopValue) * -15.0f + 90.0f) / 90.0f;
    tuning.rotSpeed = SliderValue(prefs, keys::rotSpeed, 0.5f, log);
    return tuning;
}

}  // namespace kite::game

// The run settings both runner controllers read when a run scene starts: steering mode and runner level.
#pragma once

#include <cstdint>

#include "base/log.h"
#include "engine/prefs/pref_store.h"

namespace kite::game {

struct RunnerSettings {
    // "Control": 1 joystick, 0 tilt.
    int32_t ctrPlaer = 0;
    // "Level": 0 beginner, 1 amateur, 2 elite.
    int32_t lvl = 0;

    bool JoystickMode() const { return ctrPlaer == 1; }
    // The levels at which the runner's controller keeps the position marker on the map.
    static bool RunnerMarksMapAt(int32_t level) { return level <= 1; }
    bool RunnerMarksMap() const { return RunnerMarksMapAt(lvl); }

    // A stored value outside its range takes the default (tilt, beginner) with a log line.
    static RunnerSettings Read(const engine::PrefStore& prefs, base::Log& log);
};

}  // namespace kite::game

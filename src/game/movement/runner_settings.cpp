/*
 * Loads the steering mode and the level from the preferences, checking each by itself, so a bad
 * value in one leaves the other as stored. The store is not corrected, so the log line returns at
 * the next read.
 */
#include "game/movement/runner_settings.h"

#include <string>

#include "game/state/pref_keys.h"

namespace kite::game {

RunnerSettings RunnerSettings::Read(const engine::PrefStore& prefs, base::Log& log) {
    RunnerSettings settings;
    settings.ctrPlaer = prefs.Get(keys::control, 0);
    if (settings.ctrPlaer != 0 && settings.ctrPlaer != 1) {
        log.Write("Control " + std::to_string(settings.ctrPlaer) + " is not 0 or 1; steering by tilt");
        settings.ctrPlaer = 0;
    }
    settings.lvl = prefs.Get(keys::level, 0);
    if (settings.lvl < 0 || settings.lvl > 2) {
        log.Write("Level " + std::to_string(settings.lvl) + " is not 0, 1 or 2; running as a beginner");
        settings.lvl = 0;
    }
    return settings;
}

}  // namespace kite::game

/*
 * Keeps the runner's ground factor, KSpeed, in step with the zones entered and left. The state is
 * shared through GloballObj: two parallel lists, one of entry keys and one of factors, where the
 * same index means the same entry. Entering hands the caller a key, which has to be passed back on
 * leaving so that the right entry is found. While isSpeed is off, both calls change nothing.
 */
#include "game/movement/speed_zone.h"

#include <cstddef>
#include <limits>
#include <string>

#include "base/log.h"
#include "game/state/globall_obj.h"

namespace kite::game {

namespace {

// Erases from both lists at once, which keeps keys and factors aligned by index.
void RemoveEntry(size_t index) {
    GloballObj::listSpeedInd.erase(GloballObj::listSpeedInd.begin() + static_cast<std::ptrdiff_t>(index));
    GloballObj::listSpeedK.erase(GloballObj::listSpeedK.begin() + static_cast<std::ptrdiff_t>(index));
}

void RepairEntryList(base::Log& log) {
    if (GloballObj::listSpeedInd.size() == GloballObj::listSpeedK.size()) {
        return;
    }
    log.Write("Speed zone entry list out of step (" + std::to_string(GloballObj::listSpeedInd.size()) + " keys, " +
              std::to_string(GloballObj::listSpeedK.size()) + " factors); starting it again empty");
    GloballObj::listSpeedInd.clear();
    GloballObj::listSpeedK.clear();
}

}  // namespace

void EnterSpeedZone(float K, int32_t& KeyK, base::Log& log) {
    if (!GloballObj::isSpeed) {
        return;
    }
    RepairEntryList(log);
    auto& keys = GloballObj::listSpeedInd;
    auto& factors = GloballObj::listSpeedK;
    // Another factor (or none, outside every zone) starts the list afresh.
    const bool sameFactor = GloballObj::KSpeed == K;
    if (!sameFactor) {
        keys.clear();
        factors.clear();
    }
    KeyK = GloballObj::KeySpeed;
    keys.push_back(GloballObj::KeySpeed);
    // Keys only need to differ from the few entries alive at once, so running out of them starts again at 0.
    GloballObj::KeySpeed = GloballObj::KeySpeed == std::numeric_limits<int32_t>::max() ? 0 : GloballObj::KeySpeed + 1;
    factors.push_back(K);
    if (sameFactor) {
        // The new entry sits at the back, so trimming from the front drops the oldest: keys 3, 4
        // and a new 5 become 4, 5.
        for (int i = 0; i < 2; ++i) {
            if (keys.size() > 2) {
                RemoveEntry(0);
            }
        }
        if (keys.size() == 2 && factors[0] != factors[1]) {
            RemoveEntry(0);
        }
    }
    GloballObj::KSpeed = K;
}

void LeaveSpeedZone(int32_t KeyK, base::Log& log) {
    if (!GloballObj::isSpeed) {
        return;
    }
    RepairEntryList(log);
    auto& keys = GloballObj::listSpeedInd;
    // The key may be gone already. Enter a 0.6 zone with key 0, then a 1.2 zone with key 1: the
    // second entry cleared the list, so leaving the first zone finds no key 0 and the factor stays
    // 1.2.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == KeyK) {
            RemoveEntry(i);
            break;
        }
    }
    if (keys.size() > 1) {
        RemoveEntry(0);
    }
    // An empty list means open ground, hence factor 1.
    GloballObj::KSpeed = keys.empty() ? 1.0f : GloballObj::listSpeedK.front();
}

void SpeedZone::OnTriggerEnter(engine::Collider& /*other*/) {
    EnterSpeedZone(K, KeyK, Log());
}

void SpeedZone::OnTriggerExit(engine::Collider& /*other*/) {
    LeaveSpeedZone(KeyK, Log());
}

}  // namespace kite::game

// A terrain speed zone: a trigger volume whose factor the runner's speed takes while the runner is inside.
//
// Overlapping zones share one short entry list in the game state: every entry appends an entry with a fresh key,
// every exit removes its zone's entry, and the factor follows the oldest entry left. Entering a zone of another
// factor drops every entry, so the zone entered last wins. The four zone classes differ only in their factor.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"

namespace kite::base {
class Log;
}

namespace kite::game {

// What a zone of factor K does to the shared entry list as something enters it: KeyK becomes the key of its new
// entry. Both lists must stay the same length; if something left them apart, the bookkeeping starts again empty
// with a line in the log.
void EnterSpeedZone(float K, int32_t& KeyK, base::Log& log);
// What a zone whose latest entry has key KeyK does as something leaves it.
void LeaveSpeedZone(int32_t KeyK, base::Log& log);

class SpeedZone : public engine::Behaviour {
public:
    float Factor() const { return K; }
    // The key of this zone's latest entry.
    int32_t EntryKey() const { return KeyK; }

    // Every collider counts, whatever it belongs to.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    explicit SpeedZone(float factor) : K(factor) {}

private:
    int32_t KeyK = 0;
    const float K = 1.0f;
};

}  // namespace kite::game

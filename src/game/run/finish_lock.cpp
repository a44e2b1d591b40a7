/*
 * Nothing here turns the trigger back on, so later exits leave the gate solid.
 */
#include "game/run/finish_lock.h"

#include "base/log.h"
#include "engine/physics/collider.h"

namespace kite::game {

void finishLock::OnTriggerExit(engine::Collider& /*other*/) {
    if (finish == nullptr) {
        Log().Write("finish lock: no collider to close");
        return;
    }
    finish->SetTrigger(false);
}

}  // namespace kite::game

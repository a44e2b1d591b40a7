/*
 * Polls the pause button each frame and copies its state to the sign.
 */
#include "game/runscreen/paused_sign.h"

#include "base/assert.h"
#include "engine/scene/game_object.h"
#include "game/runscreen/pause.h"

namespace kite::game {

void PausedSign::OnCreate() {
    KITE_ASSERT(def_.pause != nullptr && def_.sign != nullptr);
    // Sets the sign at creation, without waiting for the first frame.
    OnFrame();
}

void PausedSign::OnFrame() {
    if (def_.pause == nullptr || def_.sign == nullptr) {
        return;
    }
    const bool paused = def_.pause->IsPaused();
    // SetActive is called only when the state differs.
    if (def_.sign->ActiveSelf() != paused) {
        def_.sign->SetActive(paused);
    }
}

}  // namespace kite::game

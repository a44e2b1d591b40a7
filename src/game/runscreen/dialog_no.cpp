#include "game/runscreen/dialog_no.h"

#include "base/assert.h"
#include "engine/prefs/pref_store.h"
#include "game/runscreen/dialog_yes.h"
#include "game/runscreen/pause.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void DialogNo::OnCreate() {
    KITE_ASSERT(def_.joystick != nullptr && def_.dialog != nullptr);
}

void DialogNo::Act(const engine::PointerEvent& /*event*/) {
    // A run paused before asking stays paused: the pause button resumes it.
    const Pause* pause = Pause::InScene(CurrentScene());
    const bool paused = pause != nullptr && pause->IsPaused();
    if (!paused && Prefs().Get(keys::isRun, 1) == 1) {
        GloballObj::isRun = true;
    }
    // In tilt mode the joystick was hidden before the dialog opened and stays hidden.
    const DialogYes* yes = def_.dialog->GetComponentInChildren<DialogYes>();
    if (yes == nullptr || yes->JoystickWasShown()) {
        def_.joystick->SetActive(true);
    }
    def_.dialog->SetActive(false);
}

}  // namespace kite::game

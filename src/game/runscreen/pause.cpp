#include "game/runscreen/pause.h"

#include "base/assert.h"
#include "engine/prefs/pref_store.h"
#include "game/runscreen/dialog_yes.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void Pause::OnCreate() {
    KITE_ASSERT(def_.joystick != nullptr && def_.image != nullptr);
}

const Pause* Pause::InScene(const engine::Scene& scene) {
    const engine::GameObject* button = scene.Find("pause");
    return button != nullptr ? button->GetComponent<Pause>() : nullptr;
}

bool Pause::RunUnderWay(const engine::Scene& scene) {
    if (GloballObj::isRun) {
        return true;
    }
    const Pause* pause = InScene(scene);
    return pause != nullptr && pause->IsPaused() && pause->pausedRunning_;
}

void Pause::Act(const engine::PointerEvent& /*event*/) {
    // The confirmation dialog holds the run while it asks and gives it back on no; a pause under it would keep the
    // dialog's "off" as the run's own, and no resume could ever start the clock again.
    if (DialogYes::IsOpen(CurrentScene())) {
        return;
    }
    if (isPlay) {
        pausedRunning_ = GloballObj::isRun;
        Prefs().Set(keys::isRun, GloballObj::isRun ? 1 : 0);
        GloballObj::isRun = false;
        def_.joystick->Disable();
        def_.image->SetPicture(def_.play);
    } else {
        if (Prefs().Get(keys::isRun, 1) == 1) {
            GloballObj::isRun = true;
        }
        def_.joystick->Enable();
        def_.image->SetPicture(def_.pause);
    }
    isPlay = !isPlay;
}

}  // namespace kite::game

#include "game/runscreen/dialog_yes.h"

#include <string>

#include "base/assert.h"
#include "base/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/runscreen/pause.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

bool DialogYes::IsOpen(const engine::Scene& scene) {
    const engine::GameObject* dialog = scene.Find("Dialog");
    return dialog != nullptr && dialog->ActiveInHierarchy();
}

void DialogYes::OnEnable() {
    KITE_ASSERT(def_.textQ != nullptr && def_.joystick != nullptr);
    role_ = Prefs().Get(keys::dialog, 0);
    if (role_ == 1) {
        def_.textQ->SetText("Quit menu?");
    } else if (role_ == 0) {
        def_.textQ->SetText("Reload distance?");
    } else {
        Log().Write("Confirmation dialog: unknown question " + std::to_string(role_) + "; yes does nothing");
    }
    // While paused the pause button already keeps the run flag as it stood; asking must not overwrite it with
    // the paused run's "off", or the run could never be resumed.
    const Pause* pause = Pause::InScene(CurrentScene());
    if (pause == nullptr || !pause->IsPaused()) {
        Prefs().Set(keys::isRun, GloballObj::isRun ? 1 : 0);
    }
    GloballObj::isRun = false;
    joystickWasShown_ = def_.joystick->ActiveSelf();
    def_.joystick->SetActive(false);
}

void DialogYes::Act(const engine::PointerEvent& /*event*/) {
    // The question on screen decides, even if "Dialog" was written again while the dialog stood open.
    if (role_ == 1) {
        GloballObj::refresh(Prefs());
        Scenes().LoadScene("menu");
    } else if (role_ == 0) {
        const std::string scene = Scenes().ActiveSceneName();
        Scenes().LoadScene(scene);
        GloballObj::refresh(Prefs());
    }
}

}  // namespace kite::game

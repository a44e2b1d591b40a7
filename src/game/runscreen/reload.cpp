/*
 * Loads the active scene again by its name, unless a run is under way and a dialog is wired to ask
 * first.
 */
#include "game/runscreen/reload.h"

#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/runscreen/finish_card.h"
#include "game/runscreen/pause.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void Reload::Act(const engine::PointerEvent& /*event*/) {
    if (def_.go != nullptr && Pause::RunUnderWay(CurrentScene())) {
        // Written before the dialog is activated, so whatever reads the key from then on finds 0.
        Prefs().Set(keys::dialog, 0);
        def_.go->SetActive(true);
        return;
    }
    FinishCard::OfferAdvertOnLeaving(CurrentScene());
    GloballObj::refresh(Prefs());
    const std::string scene = Scenes().ActiveSceneName();
    Scenes().LoadScene(scene);
}

}  // namespace kite::game

/*
 * A tap either opens the confirmation dialog or leaves at once, depending on whether a dialog is
 * wired and a run is under way.
 */
#include "game/runscreen/menu.h"

#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/runscreen/finish_card.h"
#include "game/runscreen/pause.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void Menu::Act(const engine::PointerEvent& /*event*/) {
    Ask();
}

bool Menu::AsksFirst() const {
    return def_.go != nullptr && Pause::RunUnderWay(CurrentScene());
}

void Menu::Ask() {
    if (AsksFirst()) {
        // The dialog reads this value as it is enabled, so it must be stored before SetActive.
        Prefs().Set(keys::dialog, 1);
        def_.go->SetActive(true);
        return;
    }
    FinishCard::OfferAdvertOnLeaving(CurrentScene());
    GloballObj::refresh(Prefs());
    Scenes().LoadScene("menu");
}

}  // namespace kite::game

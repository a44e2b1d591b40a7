#include "game/menus/menu_load.h"

#include <string>

#include "base/assert.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void Menu_load::OnCreate() {
    KITE_ASSERT(dist != nullptr);
    // The label's distance default differs from the run's ("For beginer" on "Study map"); both are the game's.
    dist->SetText(Prefs().Get(keys::map, "Study map") + ": " + Prefs().Get(keys::dist, "Distance 1"));
}

}  // namespace kite::game

#include "game/menus/menu_load.h"

#include <string>

#include "base/assert.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "game/state/catalogue.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void Menu_load::OnCreate() {
    KITE_ASSERT(dist != nullptr);
    // The label names the course "Play" runs, so a distance not yet chosen reads as the run scene's default.
    const std::string map = Prefs().Get(keys::map, "Study map");
    dist->SetText(map + ": " + Prefs().Get(keys::dist, std::string(DefaultDistance(map))));
}

}  // namespace kite::game

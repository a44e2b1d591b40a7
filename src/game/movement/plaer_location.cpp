#include "game/movement/plaer_location.h"

#include <string>

#include "base/assert.h"
#include "base/log.h"
#include "engine/prefs/pref_store.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void PlaerLocation::OnCreate() {
    KITE_ASSERT(def_.plaerPosition != nullptr);
    marker_.Capture(*def_.plaerPosition);
    iSet = Prefs().Get(keys::potitionInd, 0);
    if (iSet < 0 || iSet > 2) {
        Log().Write("PotitionInd " + std::to_string(iSet) +
                    " is not 0, 1 or 2; the marker shows with the big map only");
    }
}

void PlaerLocation::OnFrame() {
    // The big map is the map panel; isDown is kept as a second way to ask for the marker.
    const bool bigMap = GloballObj::isDown || GloballObj::isVisL;
    if (iSet != 0 && (iSet == 1 || !bigMap)) {
        marker_.Hide();
        forcedHidden_ = true;
        return;
    }
    // Opening the big map shows the marker at once rather than after the next blink.
    if (forcedHidden_) {
        marker_.ShowAgain();
        forcedHidden_ = false;
    }
    marker_.Blink(DeltaTime());
    marker_.Place(GetTransform().Position());
}

}  // namespace kite::game

/*
 * Looks up the stored symbol in the table of viewpoints and moves the viewer there, leaving it in
 * place when the number is outside the table.
 */
#include "game/symbols/start_demo.h"

#include <cstdint>
#include <string>

#include "base/assert.h"
#include "base/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void StartDemo::OnCreate() {
    KITE_ASSERT(go != nullptr);
    const int32_t i = Prefs().Get(keys::symbol, 0);
    // The number comes from stored preferences, so it is checked at both ends before it indexes
    // the table.
    if (i < 0 || i >= static_cast<int32_t>(GloballObj::demo.size())) {
        Log().Write("Symbol " + std::to_string(i) + " has no viewpoint; the viewer starts where the scene put it");
        return;
    }
    if (go != nullptr) {
        go->GetTransform().SetPosition(GloballObj::demo[static_cast<size_t>(i)]);
    }
}

}  // namespace kite::game

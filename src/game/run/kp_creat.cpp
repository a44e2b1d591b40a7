/*
 * Reads the stored map and distance, looks up their catalogue row and, if there is one, takes its
 * table and symbols in place of the scene's own. From the table it spawns start and finish, then
 * turns the compass and places the runner. The symbol list goes into the shared game state, where
 * each control punched later finds its next symbol. The map picture may arrive some frames after
 * the rest.
 */
#include "game/run/kp_creat.h"

#include <string>
#include <utility>

#include "base/assert.h"
#include "base/log.h"
#include "base/quaternion.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/run/run_pictures.h"
#include "game/runscreen/panel_shift.h"
#include "game/state/catalogue.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// Start, start rotation, finish, finish rotation, runner, runner rotation.
constexpr size_t placementEntries = 6;

}  // namespace

void KP_creat::OnCreate() {
    KITE_ASSERT(st != nullptr && fn != nullptr && map != nullptr && znak != nullptr);
    KITE_ASSERT(fp != nullptr && compass != nullptr);

    const std::string mapName = Prefs().Get(keys::map, "Study map");
    const std::string distName = Prefs().Get(keys::dist, DefaultDistance(mapName));
    // The last argument tells the lookup whether the scene brought a table of its own to fall back
    // on.
    if (const CourseRow* row = CourseToSetUp(Prefs(), Log(), dist != nullptr)) {
        // The map may still be painting while the runner waits at the start: the panel shows it once it is.
        if (engine::Routine waiting = ShowPictureWhenPainted(GetEngine(), *map, std::string(row->mapImage));
            waiting.Valid()) {
            // The routine is valid only while the picture is still being painted; if it was shown
            // at once, or none will come, there is nothing to run.
            StartRoutine(std::move(waiting));
        }
        dist = row->table;
        GloballObj::znaks = row->symbols;
    } else {
        Log().Write("course setup: no course \"" + distName + "\" on \"" + mapName + "\"; the scene's own is used");
    }

    // Checked after the lookup so that it covers the scene's own table too; the fixed indexes 0 to
    // 5 below depend on it.
    if (dist == nullptr || dist->size() < placementEntries) {
        Log().Write("course setup: the course table of \"" + distName + "\" on \"" + mapName +
                    "\" has no start, finish and runner; nothing is placed");
        return;
    }
    const CourseTable& table = *dist;
    CurrentScene().Spawn(*st, table[0], base::Quaternion::Euler(table[1]));
    CurrentScene().Spawn(*fn, table[2], base::Quaternion::Euler(table[3]));
    // The runner's heading is a turn about the vertical y axis; the flat compass takes the same
    // angle about z.
    compass->GetTransform().Rotate({0.0f, 0.0f, table[5].y});
    fp->GetTransform().SetPosition(table[4]);
    fp->GetTransform().SetEulerAngles(table[5]);

    if (GloballObj::znaks == nullptr || GloballObj::znaks->empty()) {
        Log().Write("course setup: the course has no symbol list; the first symbol is not shown");
        return;
    }
    ShowPicture(GetEngine(), *znak, SymbolPath(GloballObj::znaks->front()));

    GloballObj::isVisL = false;
    // findFn::ShowRunButtons does nothing while this is true, so it must be false for the finish
    // to bring the buttons back.
    GloballObj::isVisR = false;
    for (engine::GameObject* panel : {map1, reload, pouse, menu}) {
        KITE_ASSERT(panel != nullptr);
        PanelShift::Move(*panel, false, intHide);
    }
}

}  // namespace kite::game

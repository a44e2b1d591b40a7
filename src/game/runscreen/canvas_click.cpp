/*
 * Each tap flips one of two shared visibility flags in GloballObj and shifts the matching panels
 * by a fixed distance. Flags and positions must agree beforehand, because the shift is relative.
 */
#include "game/runscreen/canvas_click.h"

#include "base/assert.h"
#include "engine/core/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/pointer_event.h"
#include "game/runscreen/panel_shift.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void CanvasClick::OnCreate() {
    KITE_ASSERT(def_.map1 != nullptr && def_.reload != nullptr && def_.pouse != nullptr && def_.menu != nullptr);
    // Halved in whole pixels: a 1081-pixel screen divides at 540. Later size changes do not move the line.
    const int halfWidth = GetScreen().width / 2;
    midleX = static_cast<float>(halfWidth);
}

void CanvasClick::Act(const engine::PointerEvent& event) {
    Prefs().Set(keys::dialog, 0);
    // A tap exactly on the line counts as right: at width 1081, x = 540 goes right and 539.5 left.
    if (event.position.x < midleX) {
        GloballObj::isVisL = !GloballObj::isVisL;
        // Move needs the new state, so the flag is flipped first.
        PanelShift::Move(*def_.map1, GloballObj::isVisL, intHide);
        return;
    }
    GloballObj::isVisR = !GloballObj::isVisR;
    for (engine::GameObject* button : {def_.reload, def_.pouse, def_.menu}) {
        PanelShift::Move(*button, GloballObj::isVisR, intHide);
    }
}

}  // namespace kite::game

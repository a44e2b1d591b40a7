/*
 * Prepares a run when the start object is created: it clears the shared speed records, picks the
 * control-order list by rank, takes table and time limit from the catalogue row, and spawns the
 * controls. Only then is the map view set, because it looks up the first control by name among the
 * spawned objects. When the runner enters the start, its name leaves the list and the first
 * control becomes due.
 */
#include "game/run/start.h"

#include <cstdint>
#include <string>

#include "base/log.h"
#include "base/quaternion.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/run/map_view_update.h"
#include "game/state/catalogue.h"
#include "game/state/control_order.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// Entries before the first control: start, finish and runner placements with their rotations.
constexpr size_t firstControlEntry = 6;
// Those six plus the closing repeat of the finish.
constexpr size_t nonControlEntries = 7;
constexpr size_t beginnerControls = 5;
constexpr size_t fullControls = 10;

}  // namespace

void start::OnCreate() {
    // These are shared by the whole game, so they are emptied here to keep entries of an earlier
    // run out of this one.
    GloballObj::listSpeedInd.clear();
    GloballObj::listSpeedK.clear();
    GloballObj::KeySpeed = 0;
    GloballObj::isMain = false;

    const int32_t rang = Prefs().Get(keys::rang, 0);
    dst = ControlOrderFor(rang);

    const std::string mapName = Prefs().Get(keys::map, "Study map");
    const std::string distName = Prefs().Get(keys::dist, DefaultDistance(mapName));
    if (const CourseRow* row = CourseToSetUp(Prefs(), Log(), dist != nullptr)) {
        dist = row->table;
        ctrTime = static_cast<float>(*row->timeLimit);
    } else {
        Log().Write("start: no course \"" + distName + "\" on \"" + mapName + "\"; the scene's own is used");
    }
    // Published after the lookup, so the shared limit is the catalogue's for a known course and
    // the scene's own otherwise.
    GloballObj::ctrTime = ctrTime;

    if (dist == nullptr || dist->size() < nonControlEntries) {
        Log().Write("start: the course table of \"" + distName + "\" on \"" + mapName +
                    "\" holds no controls; none are placed");
        return;
    }
    const CourseTable& table = *dist;
    // The size check above keeps this unsigned subtraction from wrapping. A table of 17 entries
    // holds 10 controls, at indexes 6 to 15; one of 12 holds 5.
    const size_t controls = table.size() - nonControlEntries;
    // A rank that does not fit the course leaves controls in the list that are never placed.
    const size_t listedControls = rang == 0 ? beginnerControls : fullControls;
    // A mismatch is only logged; the table, not the rank, decides how many controls are placed.
    if (controls != listedControls) {
        Log().Write("start: \"Rang\" " + std::to_string(rang) + " expects " + std::to_string(listedControls) +
                    " controls but the course has " + std::to_string(controls));
    }
    for (size_t i = 0; i < controls; ++i) {
        // Stops at the first gap instead of skipping it, so the controls placed are an unbroken
        // run from the first.
        if (i >= kp.size() || kp[i] == nullptr) {
            Log().Write("start: no template for control " + std::to_string(i + 1) + "; the rest are not placed");
            break;
        }
        CurrentScene().Spawn(*kp[i], table[i + firstControlEntry], base::Quaternion::Identity());
    }

    // A map that stays north-up still shows where the course begins.
    engine::GameObject* hand = Find("hand");
    if (hand == nullptr) {
        Log().Write("start: no \"hand\" on the map; the map view is not prepared");
        return;
    }
    // The resting place must be saved before UpdateMapView, which adds it to the runner's position
    // and then moves the marker.
    GloballObj::handX = hand->GetTransform().LocalPosition().x;
    GloballObj::handY = hand->GetTransform().LocalPosition().y;
    UpdateMapView(CurrentScene(), GetScreen(), GetTransform().Position(), "KP_1(Clone)", MapTurns(Prefs()));
}

void start::OnTriggerEnter(engine::Collider& /*other*/) {
    // Only the head is removed, so passing through the start again later changes nothing.
    if (dst != nullptr && !dst->empty() && dst->front() == GetGameObject().Name()) {
        dst->erase(dst->begin());
    }
}

}  // namespace kite::game

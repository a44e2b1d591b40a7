/*
 * Converts a world position into map terms: the leg to the next object becomes a turn of the map
 * image, and the point itself becomes the marker's place. World x and z serve as the map's x and
 * y; height is ignored. The marker's resting offset is read from shared game state, which
 * start::OnCreate fills before its first update.
 */
#include "game/run/map_view_update.h"

#include <cstdint>
#include <string>

#include "base/log.h"
#include "base/quaternion.h"
#include "base/vector2.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// Whole pixels of a shift drawn for a 1920-pixel-wide screen; 64 bits keep a huge width from overflowing.
int ScaledShift(int pixelsAt1920, int screenWidth) {
    // Multiplies before dividing, since screenWidth / 1920 alone would be 0 on narrower screens.
    // At 1280 wide, 110 becomes 73 and 80 becomes 53.
    return static_cast<int>(static_cast<int64_t>(pixelsAt1920) * screenWidth / 1920);
}

}  // namespace

float MapTurnForLeg(base::Vector3 leg) {
    // The angle to north does not tell east from west, so the sign of x decides: 10 east and 10
    // north gives 45, 10 west and 10 north gives -45.
    const float angle = base::Vector2::Angle({0.0f, 1.0f}, {leg.x, leg.z});
    return leg.x < 0.0f ? -angle : angle;
}

int MarkerShiftX(int screenWidth) {
    return ScaledShift(110, screenWidth);
}

int MarkerShiftY(int screenWidth) {
    return ScaledShift(80, screenWidth);
}

bool MapTurns(const engine::PrefStore& prefs) {
    return prefs.Get(keys::rotateMap, 0) == 0;
}

bool UpdateMapView(engine::Scene& scene, const engine::Screen& screen, base::Vector3 p, std::string_view target,
                   bool turnMap) {
    base::Log& log = scene.GetEngine().GetLog();
    engine::GameObject* next = scene.Find(target);
    engine::GameObject* map = scene.Find("MAP");
    engine::GameObject* hand = scene.Find("hand");
    // All three are checked before anything is changed, so a failed update never leaves a turned
    // map with an old marker.
    if (next == nullptr || map == nullptr || hand == nullptr) {
        log.Write("map view: \"" + std::string(next == nullptr ? target : (map == nullptr ? "MAP" : "hand")) +
                  "\" not found; the map stays as it is");
        return false;
    }
    if (turnMap) {
        map->GetTransform().SetEulerAngles({0.0f, 0.0f, MapTurnForLeg(next->GetTransform().Position() - p)});
    }
    engine::Transform& marker = hand->GetTransform();
    marker.SetEulerAngles({0.0f, 0.0f, 0.0f});
    marker.SetLocalPosition({p.x + GloballObj::handX, p.z + GloballObj::handY, 0.0f});
    // The shift is in pixels, not in the marker's local units, so the local place is set first and
    // its resulting position read back and corrected.
    const base::Vector3 placed = marker.Position();
    marker.SetPosition({placed.x - static_cast<float>(MarkerShiftX(screen.width)),
                        placed.y - static_cast<float>(MarkerShiftY(screen.width)), 0.0f});
    return true;
}

}  // namespace kite::game

// The map view update: turns the map image "MAP" so that the leg from a point to the next object points up, and
// puts the marker "hand" on that point.
#pragma once

#include <string_view>

#include "base/vector3.h"

namespace kite::engine {
class PrefStore;
class Scene;
struct Screen;
}  // namespace kite::engine

namespace kite::game {

// The map's turn in degrees about z for a leg d (world): 0 straight north, negative when the leg runs west.
float MapTurnForLeg(base::Vector3 leg);

// The marker's shift in pixels, 110 by 80 on a screen 1920 wide, in whole pixels (1080 wide: 61 by 45).
int MarkerShiftX(int screenWidth);
int MarkerShiftY(int screenWidth);

// Point p is where the runner stands on the map (the start or the control just punched), target the name of the
// next object due. With turnMap false the map keeps its orientation (north up) and only "hand" moves. False, with a
// log line and nothing changed, when "MAP", "hand" or the target is missing.
bool UpdateMapView(engine::Scene& scene, const engine::Screen& screen, base::Vector3 p, std::string_view target,
                   bool turnMap = true);

// Whether the stored option "RotateMap" asks the map to turn each leg upward (0, the default) or to stay north-up.
bool MapTurns(const engine::PrefStore& prefs);

}  // namespace kite::game

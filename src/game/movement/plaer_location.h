// The map position indicator: shows where its object stands as a blinking marker on the map image, as the
// option "PotitionInd" says: 0 always, 1 never, 2 only while the big map (the map panel) is open.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "game/movement/map_marker.h"

namespace kite::game {

struct PlaerLocationDef {
    // The position marker on the map image.
    engine::GameObject* plaerPosition = nullptr;
};

class PlaerLocation final : public engine::Behaviour {
public:
    explicit PlaerLocation(const PlaerLocationDef& def) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

    int32_t Option() const { return iSet; }

private:
    PlaerLocationDef def_;
    MapMarker marker_;
    int32_t iSet = 0;
    // The option hid the marker in the last frame.
    bool forcedHidden_ = false;
};

}  // namespace kite::game

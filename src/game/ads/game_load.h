// The start scene's advert start-up, once per start of the app: starts the advertising SDK, requests the first
// advert and holds adverts back for the first minutes of play.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"

namespace kite::game {

struct Game_loadDef {
    // Seconds added to the ad clock at start-up; with the pacing interval on top, the first advert can come
    // timeAd + GloballObj::timeAd seconds after the start at the earliest.
    int32_t timeAd = 300;
};

class Game_load final : public engine::Behaviour {
public:
    explicit Game_load(const Game_loadDef& def = {}) : timeAd(def.timeAd) {}

    void OnCreate() override;

private:
    int32_t timeAd = 300;
};

}  // namespace kite::game

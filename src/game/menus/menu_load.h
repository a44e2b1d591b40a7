// The main menu's course label: the chosen map and distance, joined by ": ".
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::engine {
class Text;
}

namespace kite::game {

struct Menu_loadDef {
    engine::Text* dist = nullptr;
};

class Menu_load final : public engine::Behaviour {
public:
    explicit Menu_load(const Menu_loadDef& def = {}) : dist(def.dist) {}

    void OnCreate() override;

private:
    engine::Text* dist = nullptr;
};

}  // namespace kite::game

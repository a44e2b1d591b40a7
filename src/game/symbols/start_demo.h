// Places the viewer of the demonstration scene at the viewpoint of the chosen symbol's feature.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::engine {
class GameObject;
}

namespace kite::game {

struct StartDemoDef {
    // The runner, moved to the viewpoint; its rotation stays.
    engine::GameObject* go = nullptr;
};

class StartDemo final : public engine::Behaviour {
public:
    explicit StartDemo(const StartDemoDef& def = {}) : go(def.go) {}

    void OnCreate() override;

private:
    engine::GameObject* go = nullptr;
};

}  // namespace kite::game

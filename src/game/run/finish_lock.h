// Closes a gate behind the runner: when the runner leaves this object's volume, the configured collider stops
// being a trigger and becomes solid.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::game {

class finishLock final : public engine::Behaviour {
public:
    engine::Collider* finish = nullptr;

    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace kite::game

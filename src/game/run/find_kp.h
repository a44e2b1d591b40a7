// A control of the course: punched when the runner reaches it while it is the next one due.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::game {

class findKP final : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace kite::game

// Scales its object to the screen's aspect when the run scene starts: the screen's size as a unit vector.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::game {

class ScaleMap final : public engine::Behaviour {
public:
    void OnCreate() override;
};

}  // namespace kite::game

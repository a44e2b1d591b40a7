// The course's furniture as the runner sees it: each call marks an object to be drawn with that model, standing
// at the object's position (its foot on the ground there) and turned by its rotation.
#pragma once

#include "engine/scene/game_object.h"

namespace kite::game {

// The orienteering flag on its stand, with the punch unit.
void AddControlFlagModel(engine::GameObject& object);
// The start's triangle banner.
void AddStartModel(engine::GameObject& object);
// The finish funnel with its banner; the finish line runs through the object, the funnel opens towards -z.
void AddFinishModel(engine::GameObject& object);

}  // namespace kite::game

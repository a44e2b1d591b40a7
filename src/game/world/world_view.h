// Puts a generated world on screen: the ground, its vegetation, rocks, water, tracks and built things become the
// scene's world model, which the renderer draws.
#pragma once

#include "content/world/world.h"
#include "engine/scene/scene.h"

namespace kite::game {

// Adds an object named "World View" that carries the whole world's model. Call once per scene.
void AddWorldView(engine::Scene& scene, const content::World& world);

}  // namespace kite::game

// Puts a generated world on screen: the ground, its vegetation, rocks, water, tracks and built things become the
// scene's world model, which the renderer draws.
#pragma once

#include "content/world/world.h"
#include "engine/render/world_model.h"
#include "engine/scene/scene.h"

namespace kite::game {

// The world's drawn parts: the ground's heights and colours, the placed trees, bushes and rocks, and the one-off
// geometry.
engine::LandscapeRef BuildLandscape(const content::World& world);

// Adds an object named "World View" that carries the whole world's model. Call once per scene. With the game's
// content installed the landscape is the one it keeps for that world, built the first time.
void AddWorldView(engine::Scene& scene, const content::World& world);

}  // namespace kite::game

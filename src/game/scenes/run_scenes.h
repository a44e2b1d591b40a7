// The scene builders of the terrain: the four run scenes, each named after its map and built on that map's world
// (ground, obstacles, speed zones, the runner, the course templates and the run screen), and the symbol
// demonstration "Demonstrate" (the runner free on the demonstration world, with compass and joystick).
#pragma once

#include <string>

namespace kite::engine {
class Scene;
}

namespace kite::game {

// The scene's name is the map's name, and the world's.
void BuildRunScene(engine::Scene& scene);
// The run scene of that map under a scene name of its own, such as a picture's.
void BuildRunSceneOf(engine::Scene& scene, const std::string& mapName);
void BuildDemonstrateScene(engine::Scene& scene);

}  // namespace kite::game

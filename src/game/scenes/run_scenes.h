// The scene builders of the terrain: the four run scenes, each named after its map and built on that map's world
// (ground, obstacles, speed zones, the runner, the course templates and the run screen), and the symbol
// demonstration "Demonstrate" (the runner free on the demonstration world, with compass and joystick).
#pragma once

namespace kite::engine {
class Scene;
}

namespace kite::game {

// The scene's name is the map's name, and the world's.
void BuildRunScene(engine::Scene& scene);
void BuildDemonstrateScene(engine::Scene& scene);

}  // namespace kite::game

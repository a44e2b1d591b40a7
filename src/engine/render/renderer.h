// What draws a scene. The game never sees the drawing API behind it.
#pragma once

namespace kite::engine {

class Scene;
struct Screen;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the scene's world and its UI for one frame.
    virtual void Render(const Scene& scene, const Screen& screen) = 0;
};

}  // namespace kite::engine

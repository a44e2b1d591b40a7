// The shaders and GL state that draw meshes with materials, and the sky behind them; counts what it draws.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "base/color.h"
#include "base/log.h"
#include "engine/render/gles3/material.h"
#include "engine/render/gles3/mesh.h"
#include "engine/render/gles3/render_stats.h"
#include "engine/render/gles3/shader.h"
#include "engine/render/gles3/texture.h"

namespace kite::engine::gles3 {

// The sky's colours from the zenith down to the ground below the horizon.
struct SkyColors {
    base::Color zenith{0.25f, 0.45f, 0.80f, 1.0f};
    base::Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
    base::Color ground{0.35f, 0.38f, 0.33f, 1.0f};
};

class Pipeline final {
public:
    // Nullptr, with log lines saying why, when a shader does not build on this GPU.
    static std::unique_ptr<Pipeline> Create(base::Log& log);
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Draws count indices of the mesh from first; model places it in the world, viewProjection looks at it.
    void Draw(const Mesh& mesh, const Material& material, const glm::mat4& model, const glm::mat4& viewProjection,
              int first, int count);
    void Draw(const Mesh& mesh, const Material& material, const glm::mat4& model, const glm::mat4& viewProjection) {
        Draw(mesh, material, model, viewProjection, 0, mesh.IndexCount());
    }
    // Fills the whole viewport with the sky seen through the inverse of the camera's view-projection.
    void DrawSky(const SkyColors& colors, const glm::mat4& inverseViewProjection);

    const RenderStats& Stats() const { return stats_; }
    RenderStats& MutableStats() { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    Pipeline() = default;

    std::unique_ptr<Shader> unlit_;
    std::unique_ptr<Shader> lit_;
    std::unique_ptr<Shader> sky_;
    std::unique_ptr<Texture> white_;
    std::unique_ptr<Mesh> skyTriangle_;
    Lighting lighting_;
    RenderStats stats_;
};

}  // namespace kite::engine::gles3

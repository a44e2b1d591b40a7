// Draws a scene's landscape (its WorldModel) and the objects marked with a ShownModel, lit by the sky's sun and
// faded into its haze.
//
// The ground is cut into square chunks; each frame the chunks outside the view or beyond the haze are left out
// and the rest drawn at a level of detail that falls with distance, skirts hiding the seams between levels. Each
// kind of placed model is drawn in two instanced calls, near copies in full detail and far ones simplified, so
// the calls stay few however dense the forest.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/log.h"
#include "engine/render/gles3/camera.h"
#include "engine/render/gles3/render_stats.h"
#include "engine/render/gles3/shader.h"
#include "engine/render/gles3/world_mesh.h"
#include "engine/render/sky_look.h"
#include "engine/render/world_model.h"
#include "engine/scene/scene.h"

namespace kite::engine {
class ShownModel;
}  // namespace kite::engine

namespace kite::engine::gles3 {

class WorldPass final {
public:
    // Samples along a chunk's side, and the levels of detail: every sample, every second, fourth and eighth.
    static constexpr int chunkSize = 32;
    static constexpr int levelCount = 4;

    // Nullptr, with a log line, when the shader does not build.
    static std::unique_ptr<WorldPass> Create(base::Log& log);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Whether the scene has anything this pass draws.
    bool HasWorld(const Scene& scene);
    // Draws into the bound framebuffer with its depth buffer; adds what it drew to stats.
    void Draw(const Scene& scene, const Camera& camera, const SkyLook& look, RenderStats& stats);

    // The level of detail of a chunk whose nearest point is this far away on the ground.
    static int LevelFor(float distance);

private:
    struct Chunk {
        std::unique_ptr<WorldMesh> ground;
        std::unique_ptr<WorldMesh> fixed;
        glm::vec3 lo{0.0f};
        glm::vec3 hi{0.0f};
        // Placements of each model standing on this chunk.
        std::vector<std::vector<WorldInstance>> placements;
    };
    struct ModelKind {
        std::unique_ptr<WorldMesh> nearMesh;
        std::unique_ptr<WorldMesh> farMesh;
        float farDistance = 0.0f;
        float maxDistance = 0.0f;
        std::vector<WorldInstance> nearBatch;
        std::vector<WorldInstance> farBatch;
    };

    struct VisibleChunk {
        const Chunk* chunk = nullptr;
        int level = 0;
    };

    // An object with something to draw, found once for each version of the scene's structure; whether it is
    // active is asked every frame.
    template <typename Shown>
    struct Found {
        const GameObject* object = nullptr;
        const Shown* shown = nullptr;
    };

    explicit WorldPass(std::unique_ptr<Shader> shader) : shader_(std::move(shader)) {}
    // Looks the scene's landscapes and shown models up again when its structure has changed since the last time.
    void FindModels(const Scene& scene);
    void Prepare(const WorldModel& model);
    void BuildSharedIndices();
    void DrawShownModels(glm::vec3 eye, RenderStats& stats);

    std::unique_ptr<Shader> shader_;
    // What the scene of this structure version holds, in creation order: each object's first landscape, and every
    // shown model.
    uint64_t foundVersion_ = 0;
    std::vector<Found<WorldModel>> worldModels_;
    std::vector<Found<ShownModel>> shownModels_;
    // The landscape the chunks were built from, held so that no other one takes its address.
    LandscapeRef preparedLandscape_;
    int chunksX_ = 0;
    int chunksZ_ = 0;
    float visibility_ = 150.0f;
    std::vector<Chunk> chunks_;
    std::vector<ModelKind> kinds_;
    std::vector<VisibleChunk> visible_;
    // Index ranges of each level in the shared ground indices: first and count.
    int levelFirst_[levelCount] = {};
    int levelCount_[levelCount] = {};
    std::unique_ptr<WorldMesh> indexOwner_;
    std::map<std::string, std::unique_ptr<WorldMesh>, std::less<>> shownMeshes_;
};

}  // namespace kite::engine::gles3

#include "engine/render/gles3/gles3_renderer.h"

#include <chrono>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"

namespace kite::engine::gles3 {

namespace {

// While a scene has no camera, it is looked for again this often, in case one is spawned.
constexpr int cameraSearchFrames = 30;

}  // namespace

std::unique_ptr<Gles3Renderer> Gles3Renderer::Create(base::Log& log, const Gles3RendererDef& def) {
    std::unique_ptr<Pipeline> pipeline = Pipeline::Create(log);
    if (pipeline == nullptr) {
        return nullptr;
    }
    std::unique_ptr<WorldPass> world = WorldPass::Create(log);
    if (world == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Gles3Renderer>(new Gles3Renderer(log, def, std::move(pipeline), std::move(world)));
}

Gles3Renderer::Gles3Renderer(base::Log& log, const Gles3RendererDef& def, std::unique_ptr<Pipeline> pipeline,
                             std::unique_ptr<WorldPass> world)
    : def_(def),
      pipeline_(std::move(pipeline)),
      world_(std::move(world)),
      painter_(log),
      texts_(painter_),
      pictures_(log),
      batch_(*pipeline_),
      ui_(batch_, texts_, pictures_, art_),
      overlay_(painter_),
      camera_(def.camera) {}

Gles3Renderer::~Gles3Renderer() = default;

void Gles3Renderer::PlaceCamera(const Scene& scene, const Screen& screen) {
    const GameObject* object = cameraId_ != 0 ? scene.FindById(cameraId_) : nullptr;
    // A scene that has just arrived (a spurious search when a new scene reuses the old one's address does no
    // harm), a camera that has gone, or a scene without one for a while: look the camera up by name.
    const bool search = &scene != cameraScene_ || cameraId_ != 0 || framesUntilCameraSearch_ <= 0;
    if (object == nullptr && search) {
        object = scene.Find(def_.cameraObject);
        cameraId_ = object != nullptr ? object->Id() : 0;
        framesUntilCameraSearch_ = cameraSearchFrames;
        cameraScene_ = &scene;
    }
    --framesUntilCameraSearch_;
    if (object != nullptr && object->ActiveInHierarchy()) {
        camera_.SetPose(object->GetTransform().Position(), object->GetTransform().Rotation());
    } else {
        camera_.SetPose({}, base::Quaternion::Identity());
    }
    camera_.SetViewport(screen.width, screen.height);
}

void Gles3Renderer::Render(const Scene& scene, const Screen& screen) {
    if (screen.width < 1 || screen.height < 1) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    pipeline_->ResetStats();
    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glClearColor(def_.clearColor.r, def_.clearColor.g, def_.clearColor.b, def_.clearColor.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const bool hasSky = !scene.Sky().name.empty();
    const bool hasWorld = world_->HasWorld(scene);
    if (hasSky || hasWorld) {
        PlaceCamera(scene, screen);
    }
    // The world first, so the sky only fills what it left uncovered.
    const SkyLook& look = scene.Sky().look;
    if (hasWorld) {
        world_->Draw(scene, camera_, look, pipeline_->MutableStats());
    }
    if (hasSky) {
        pipeline_->DrawSky(SkyColors{look.zenith, look.horizon, look.ground}, glm::inverse(camera_.ViewProjection()));
    }

    ui_.Add(scene, screen);
    batch_.Flush(screen.width, screen.height);

    // The platform's layers count as the frame's too, but the overlay shows the frame before, so it never
    // has to count itself.
    if (platformPicture_.has_value()) {
        if (const Texture* texture = pictures_.Get(platformPicture_->picture)) {
            Quad quad = Quad::Upright(platformPicture_->x, platformPicture_->y, platformPicture_->width,
                                      platformPicture_->height);
            quad.texture = texture;
            batch_.Add(quad);
        }
    }
    if (overlayVisible_) {
        overlay_.Add(batch_, lastStats_, screen);
    }
    batch_.Flush(screen.width, screen.height);

    texts_.EndFrame();
    pictures_.EndFrame();
    lastStats_ = pipeline_->Stats();
    lastStats_.frameCpuMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace kite::engine::gles3

// Draws a scene with GL ES 3: the clear colour, the scene's landscape and models (world_pass.h), the sky seen from
// its camera behind them, then the UI pass, then the
// platform's own layers (a picture of its own, such as the desktop's tilt indicator, and the developer overlay). It
// draws into whatever framebuffer is bound, over the whole screen; the platform chooses the window or a picture.
//
// The camera is the scene object named by the def ("Main Camera"): its world position and rotation are the
// viewpoint. Without one the sky is seen level, facing north. A scene whose sky has no name has no sky.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/color.h"
#include "base/log.h"
#include "content/art/text_painter.h"
#include "engine/render/gles3/camera.h"
#include "engine/render/gles3/debug_overlay.h"
#include "engine/render/gles3/picture_cache.h"
#include "engine/render/gles3/pipeline.h"
#include "engine/render/gles3/quad_batch.h"
#include "engine/render/gles3/render_stats.h"
#include "engine/render/gles3/text_cache.h"
#include "engine/render/gles3/ui_pass.h"
#include "engine/render/gles3/widget_art.h"
#include "engine/render/gles3/world_pass.h"
#include "engine/render/renderer.h"
#include "engine/resources/picture.h"
#include "engine/scene/game_object.h"

namespace kite::engine::gles3 {

// A picture the platform lays over everything the scene draws, at a rectangle of screen pixels from the bottom left.
struct PlatformPicture {
    PictureRef picture;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct Gles3RendererDef {
    std::string cameraObject = "Main Camera";
    base::Color clearColor = base::Color::Black();
    CameraDef camera;
};

class Gles3Renderer final : public Renderer {
public:
    // Needs a current GL ES 3 context. Nullptr, with log lines saying why, when the GPU cannot run our shaders.
    static std::unique_ptr<Gles3Renderer> Create(base::Log& log, const Gles3RendererDef& def = {});
    ~Gles3Renderer() override;

    void Render(const Scene& scene, const Screen& screen) override;

    void SetOverlayVisible(bool visible) { overlayVisible_ = visible; }
    bool OverlayVisible() const { return overlayVisible_; }
    // The platform's measure of each frame, for the overlay.
    void NoteFrameTime(float seconds) { overlay_.NoteFrameTime(seconds); }
    const DebugOverlay& Overlay() const { return overlay_; }
    // Shows the platform's picture over the scene from the next frame on, or nothing.
    void ShowPlatformPicture(std::optional<PlatformPicture> picture) { platformPicture_ = std::move(picture); }

    // What the last frame drew.
    const RenderStats& LastFrameStats() const { return lastStats_; }
    const TextCache& Texts() const { return texts_; }
    Pipeline& GetPipeline() { return *pipeline_; }

private:
    Gles3Renderer(base::Log& log, const Gles3RendererDef& def, std::unique_ptr<Pipeline> pipeline,
                  std::unique_ptr<WorldPass> world);
    void PlaceCamera(const Scene& scene, const Screen& screen);

    Gles3RendererDef def_;
    std::unique_ptr<Pipeline> pipeline_;
    std::unique_ptr<WorldPass> world_;
    content::TextPainter painter_;
    TextCache texts_;
    PictureCache pictures_;
    WidgetArt art_;
    QuadBatch batch_;
    UiPass ui_;
    DebugOverlay overlay_;
    Camera camera_;
    ObjectId cameraId_ = 0;
    const Scene* cameraScene_ = nullptr;
    int framesUntilCameraSearch_ = 0;
    std::optional<PlatformPicture> platformPicture_;
    bool overlayVisible_ = false;
    RenderStats lastStats_;
};

}  // namespace kite::engine::gles3

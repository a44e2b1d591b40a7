// Draws an engine's frames into a picture with no display: Mesa's offscreen EGL, a hidden window, and a render
// target of the engine's screen size. Screenshots, render tests and benchmarks run through it.
#pragma once

#include <memory>
#include <string>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/picture.h"

namespace kite::engine::gles3 {
class Gles3Renderer;
class RenderTarget;
}  // namespace kite::engine::gles3

namespace kite::platform {

class GlWindow;
class SdlSession;

class OffscreenRenderer final {
public:
    // Starts SDL offscreen with a GL ES 3 context and a picture of the engine's screen size, and draws every
    // frame the engine runs from now on into it. Nullptr, with a one-line reason in error, when any of that
    // cannot be had. The engine must outlive it.
    static std::unique_ptr<OffscreenRenderer> Attach(engine::Engine& engine, base::Log& log, std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // What the last frame drew.
    engine::Picture Read() const;
    engine::gles3::Gles3Renderer& Renderer() { return *renderer_; }
    // Waits until the GPU has finished every frame asked of it; benchmarks time whole frames with it.
    static void Finish();

private:
    OffscreenRenderer() = default;

    engine::Engine* engine_ = nullptr;
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<engine::gles3::Gles3Renderer> renderer_;
    std::unique_ptr<engine::gles3::RenderTarget> target_;
};

}  // namespace kite::platform

/*
 * Sets up a hidden GL context and redirects an engine's drawing into a render target. Attach
 * builds in order of need: SDL session, window with its context, renderer, target, and last the
 * link to the engine. The destructor undoes this from the engine's end.
 */
#include "platform/sdl/offscreen_renderer.h"

#include <GLES3/gl3.h>

#include "engine/render/gles3/gles3_renderer.h"
#include "engine/render/gles3/render_target.h"
#include "platform/sdl/gl_window.h"
#include "platform/sdl/sdl_session.h"

namespace kite::platform {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Attach(engine::Engine& engine, base::Log& log,
                                                             std::string& error) {
    std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
    offscreen->session_ = SdlSession::Start(SdlSessionDef{true, false}, log, error);
    if (offscreen->session_ == nullptr) {
        return nullptr;
    }
    GlWindowDef windowDef;
    // The window only carries the context; the picture is drawn into a render target of its own size.
    windowDef.size = {64, 64};
    windowDef.hidden = true;
    windowDef.vsync = false;
    offscreen->window_ = GlWindow::Create(windowDef, log, error);
    if (offscreen->window_ == nullptr) {
        return nullptr;
    }
    offscreen->renderer_ = engine::gles3::Gles3Renderer::Create(log);
    if (offscreen->renderer_ == nullptr) {
        error = "the GL ES 3 renderer cannot start here (the developer log says why)";
        return nullptr;
    }
    // The size is read once, so the picture keeps it even if the engine's screen changes later.
    const engine::Screen screen = engine.GetScreen();
    offscreen->target_ = engine::gles3::RenderTarget::Create(screen.width, screen.height, log);
    if (offscreen->target_ == nullptr) {
        error = "cannot draw a picture of " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                " pixels here";
        return nullptr;
    }
    // The target is left bound, so that frames drawn afterwards land in it and not in the small
    // window.
    offscreen->target_->Bind();
    // Set only after everything has succeeded: on an earlier return engine_ is still null, and the
    // destructor leaves the engine's renderer alone.
    offscreen->engine_ = &engine;
    engine.SetRenderer(offscreen->renderer_.get());
    return offscreen;
}

OffscreenRenderer::~OffscreenRenderer() {
    // The engine lets go of the renderer first, so it is not left with a dangling pointer. The
    // window and the session follow the body, in reverse order of declaration.
    if (engine_ != nullptr) {
        engine_->SetRenderer(nullptr);
    }
    // GL objects go while their context is still current.
    target_.reset();
    renderer_.reset();
}

engine::Picture OffscreenRenderer::Read() const {
    return target_->ReadPixels();
}

// Blocks the calling thread, and needs the GL context to be current on it.
void OffscreenRenderer::Finish() {
    glFinish();
}

}  // namespace kite::platform

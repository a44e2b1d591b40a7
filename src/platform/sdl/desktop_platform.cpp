/*
 * Sets up the window, renderer, audio, engine and input, and runs the game's frames until
 * something asks to stop. Each pass of Run handles events, fits the engine's screen to the window,
 * runs a frame and then applies an orientation the game has asked for. With target_ set, the game
 * draws at a fixed size into it and the result is letterboxed into the window; without it, the
 * engine's screen follows the window. That choice runs through UpdateScreen, DrawFrame and
 * ApplyOrientation, which must agree on it.
 */
#include "platform/sdl/desktop_platform.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/physics/bullet/bullet_physics.h"
#include "engine/render/gles3/gles3_renderer.h"
#include "engine/render/gles3/render_target.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "platform/sdl/desktop_input.h"
#include "platform/sdl/gl_window.h"
#include "platform/sdl/orientation_policy.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/window_size.h"

namespace kite::platform {

namespace {

// Without vsync the loop waits out the rest of a 60th of a second, and a window that cannot be drawn in waits as
// long, so neither spins a core.
constexpr double pacedFrameSeconds = 1.0 / 60.0;

bool SameSize(engine::Screen a, engine::Screen b) {
    return a.width == b.width && a.height == b.height;
}

// The first display's area without bars and docks, or 0 by 0 when SDL cannot tell.
engine::Screen PrimaryDesktop() {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        return {0, 0};
    }
    return {bounds.w, bounds.h};
}

std::string_view ShapeName(WindowShape shape) {
    return shape == WindowShape::Portrait ? "portrait" : "landscape";
}

}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopDef& def, base::Log& log)
    : def_(def), log_(&log), services_(log), attitude_(log) {}

// Builds the parts in the order they need each other and returns null, with error set, at the
// first required one that fails. The half-built platform is then destroyed, so the destructor must
// cope with parts that are still null.
std::unique_ptr<DesktopPlatform> DesktopPlatform::Create(const DesktopDef& def, base::Log& log,
                                                         engine::PrefStore& prefs, std::string& error) {
    std::unique_ptr<DesktopPlatform> platform(new DesktopPlatform(def, log));
    platform->session_ = SdlSession::Start(SdlSessionDef{false, true}, log, error);
    if (platform->session_ == nullptr) {
        return nullptr;
    }
    GlWindowDef windowDef;
    windowDef.title = def.title;
    windowDef.fullscreen = def.fullscreen;
    // A fixed screen, where given, also decides the window's first size, ahead of windowSize.
    windowDef.size = WindowSize::FitInside(def.screen.value_or(def.windowSize), PrimaryDesktop());
    platform->window_ = GlWindow::Create(windowDef, log, error);
    if (platform->window_ == nullptr) {
        return nullptr;
    }
    platform->renderer_ = engine::gles3::Gles3Renderer::Create(log);
    if (platform->renderer_ == nullptr) {
        error = "the GL ES 3 renderer cannot start here (the developer log says why)";
        return nullptr;
    }

    engine::EngineDef engineDef;
    if (def.screen.has_value()) {
        engineDef.screen = *def.screen;
        platform->target_ = engine::gles3::RenderTarget::Create(def.screen->width, def.screen->height, log);
        if (platform->target_ == nullptr) {
            error = "cannot draw a screen of " + std::to_string(def.screen->width) + "x" +
                    std::to_string(def.screen->height) + " pixels here";
            return nullptr;
        }
    } else {
        // In pixels, which on a scaled desktop can be more than the window's size in points. At
        // least 1 each way, so the engine does not start with an empty screen.
        const engine::Screen drawable = platform->window_->DrawableSize();
        engineDef.screen = {std::max(drawable.width, 1), std::max(drawable.height, 1)};
    }
    // Unlike the window and the renderer, the audio output is not a condition for starting: its
    // result goes to the engine without a check.
    platform->audio_ = SdlAudioOutput::Open(log);
    engineDef.physicsBackEnd = engine::CreateBulletPhysicsWorld;
    platform->engine_ = std::make_unique<engine::Engine>(log, prefs, engineDef);
    platform->engine_->SetPlatform(&platform->services_);
    platform->engine_->SetAudioOutput(platform->audio_.get());
    platform->input_ = std::make_unique<DesktopInput>(platform->engine_->Input(), log);
    if (platform->session_->HasSensors()) {
        platform->input_->OpenSensor();
    }
    return platform;
}

// The renderer is detached while it still exists. The input goes before the engine because it
// keeps a pointer to the engine's InputState. After a failed Create there may be no engine at all.
DesktopPlatform::~DesktopPlatform() {
    if (engine_ != nullptr) {
        engine_->SetRenderer(nullptr);
    }
    // The scene's audio sources stop themselves on the output as they go, so the engine goes first.
    input_.reset();
    engine_.reset();
}

// False only when the first scene cannot be loaded; once the loop has started the result is true,
// however it ends.
bool DesktopPlatform::Run(std::string_view sceneName) {
    if (!engine_->Scenes().LoadSceneNow(sceneName)) {
        return false;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Nothing has been measured before the first frame, so it is given a 60th of a second.
    float deltaTime = static_cast<float>(pacedFrameSeconds);
    while (running_) {
        HandleEvents();
        if (!running_) {
            break;
        }
        const bool drawn = UpdateScreen();
        DrawFrame(deltaTime, drawn);
        ApplyOrientation();
        ++framesRun_;
        // A maxFrames of 0 or less sets no limit. Frames that could not be drawn count as well.
        if (services_.QuitRequested() || (def_.maxFrames > 0 && framesRun_ >= def_.maxFrames)) {
            running_ = false;
        }
        if (!drawn || !window_->HasVsync()) {
            // Measured from the end of the previous pass, so events, game and swap all count.
            // After 6 ms, 10.67 ms remain and the cast makes that a delay of 10 ms.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (spent < pacedFrameSeconds) {
                SDL_Delay(static_cast<Uint32>((pacedFrameSeconds - spent) * 1000.0));
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Taken after the wait, so the next frame's step includes it and game time keeps up with
        // the clock.
        deltaTime = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
    }
    return true;
}

// Empties the queue each pass. A quit does not cut this short: the events behind it are still
// handled, and Run stops before the next frame.
void DesktopPlatform::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            running_ = false;
            continue;
        }
        HandleAction(input_->HandleEvent(event));
    }
}

void DesktopPlatform::HandleAction(DesktopAction action) {
    switch (action) {
        case DesktopAction::ToggleOverlay:
            renderer_->SetOverlayVisible(!renderer_->OverlayVisible());
            break;
        case DesktopAction::ToggleFullscreen:
            window_->SetFullscreen(!window_->IsFullscreen());
            break;
        case DesktopAction::ToggleAttitude:
            showAttitude_ = !showAttitude_;
            break;
        default:
            break;
    }
}

// Collects the places the attitude indicator should keep clear of, in screen pixels. Without a
// scene the list is empty.
std::vector<engine::Rect> DesktopPlatform::ShownControls(const engine::Scene* scene, const engine::Screen& screen) {
    std::vector<engine::Rect> shown;
    if (scene == nullptr) {
        return shown;
    }
    // Whatever covers a good part of the screen is a backdrop or a tap area, not a control to keep clear.
    const float largest = static_cast<float>(screen.width) * static_cast<float>(screen.height) / 4.0f;
    // On a 1280 by 720 screen the limit is 230400 square pixels: a panel of 400 by 300 is kept
    // clear, one of 640 by 400 is not.
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (const auto& object : scene->Objects()) {
        const auto* rect = object->GetComponent<engine::UiRect>();
        if (rect == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        // Buttons, words and pictures (the compass, the control's symbol, the joystick); a clear picture shows nothing.
        const auto* image = object->GetComponent<engine::Image>();
        const bool picture = image != nullptr && image->GetColor().a > 0.0f;
        if (!rect->RaycastTarget() && object->GetComponent<engine::Text>() == nullptr && !picture) {
            continue;
        }
        const engine::Rect bounds = rect->ScreenBounds();
        // Being partly on the screen is enough; only touching its edge is not.
        const bool onScreen = bounds.x < whole.width && bounds.x + bounds.width > 0.0f && bounds.y < whole.height &&
                              bounds.y + bounds.height > 0.0f;
        if (onScreen && bounds.width * bounds.height < largest) {
            shown.push_back(bounds);
        }
    }
    return shown;
}

// Tells whether the window can show a frame. The letterbox and the input mapping are renewed even
// when it cannot, so they match the latest sizes.
bool DesktopPlatform::UpdateScreen() {
    drawable_ = window_->DrawableSize();
    const bool drawable = !window_->IsMinimized() && drawable_.width >= 2 && drawable_.height >= 2;
    // The game keeps its last real size while the window is too small to show anything.
    if (drawable && target_ == nullptr && !SameSize(drawable_, engine_->GetScreen())) {
        engine_->SetScreen(drawable_);
    }
    letterbox_ = Letterbox(engine_->GetScreen(), drawable_);
    input_->SetMapping(letterbox_, window_->WindowSize(), drawable_);
    return drawable;
}

// Runs a game frame even when the window cannot show it, with the renderer detached so the game
// goes on without drawing. Input comes first, so the frame sees the current tilt and joystick
// hold.
void DesktopPlatform::DrawFrame(float deltaTime, bool drawn) {
    input_->BeginFrame(deltaTime, engine_->Scenes().ActiveScene());
    if (input_->UsesVirtualTilt() && showAttitude_) {
        const VirtualTilt& tilt = input_->Tilt();
        // Taken before RunFrame, so these are the controls as the scene has them ahead of this
        // frame's changes.
        const std::vector<engine::Rect> keepClear =
            ShownControls(engine_->Scenes().ActiveScene(), engine_->GetScreen());
        renderer_->ShowPlatformPicture(attitude_.Show(
            content::PhoneAttitude{tilt.Pitch(), tilt.Roll(), tilt.Accelerometer()}, engine_->GetScreen(), keepClear));
    } else {
        // Clears the picture, which would otherwise stay after being toggled off.
        renderer_->ShowPlatformPicture(std::nullopt);
    }
    if (drawn) {
        renderer_->NoteFrameTime(deltaTime);
        if (target_ != nullptr) {
            target_->Bind();
        } else {
            engine::gles3::RenderTarget::BindWindow();
        }
        engine_->SetRenderer(renderer_.get());
    } else {
        engine_->SetRenderer(nullptr);
    }
    engine_->RunFrame(deltaTime);
    if (drawn) {
        // The fixed picture is complete only after RunFrame, and must reach the window before the
        // swap shows it.
        if (target_ != nullptr) {
            target_->PresentToWindow(drawable_.width, drawable_.height, letterbox_.Viewport());
        }
        window_->Swap();
    }
}

// The new target is made before the old one is given up, so a failure leaves the game drawing as
// before. target_ and the engine's screen change together because their sizes must match.
void DesktopPlatform::SetFixedScreen(engine::Screen screen) {
    std::unique_ptr<engine::gles3::RenderTarget> target =
        engine::gles3::RenderTarget::Create(screen.width, screen.height, *log_);
    if (target == nullptr) {
        log_->Write("The screen keeps its shape: no picture of the turned size can be drawn here");
        return;
    }
    target_ = std::move(target);
    engine_->SetScreen(screen);
}

// Runs after the frame, so a turn the game asks for takes effect from the next pass on. Nothing
// happens when the present shape already suits the game.
void DesktopPlatform::ApplyOrientation() {
    if (!services_.TakeOrientationChange()) {
        return;
    }
    const engine::Screen screen = engine_->GetScreen();
    const bool fixed = target_ != nullptr;
    const WindowShape shape = fixed ? OrientationPolicy::ShapeOf(screen.width, screen.height)
                                    : OrientationPolicy::ShapeOf(drawable_.width, drawable_.height);
    const WindowShape wanted = services_.Orientation().Wanted(shape);
    if (wanted == shape) {
        return;
    }
    if (fixed) {
        // Turning swaps the sides: 1280 by 720 becomes 720 by 1280.
        SetFixedScreen({screen.height, screen.width});
    }
    if (window_->IsFullscreen()) {
        // A fixed screen can turn inside its letterbox even in full screen, so only a screen that
        // follows the window has a refusal to report.
        if (!fixed) {
            log_->Write("Full screen keeps the desktop's shape; the game asked for " + std::string(ShapeName(wanted)));
        }
        return;
    }
    const engine::Screen window = window_->WindowSize();
    // A fixed screen gives the window its own size; otherwise the window's sides are swapped, and
    // the next UpdateScreen passes the new size to the engine.
    window_->Resize(WindowSize::FitInside(fixed ? engine_->GetScreen() : engine::Screen{window.height, window.width},
                                          window_->UsableDesktop()));
    log_->Write("The window turned to " + std::string(ShapeName(wanted)) + " for the game's orientation");
}

}  // namespace kite::platform

// The game on a desktop: a window with a GL ES 3 context, a vsync'd frame loop, keyboard, mouse, touch,
// gamepads and the accelerometer (or the virtual tilt), sound, and the device services. Without a gamepad, a
// sensor or an audio device the game goes on without it.
//
// The game's screen either follows the window (the default) or has a fixed size, such as a phone's, which is
// drawn into a picture of that size and shown scaled to fit the window, with bars where the shapes differ.
// A minimised window, or one too small to draw in, stops the drawing while the game carries on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/ui_rect.h"
#include "platform/sdl/attitude_indicator.h"
#include "platform/sdl/desktop_action.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_services.h"

namespace kite::engine {
class Scene;
}  // namespace kite::engine

namespace kite::engine::gles3 {
class Gles3Renderer;
class RenderTarget;
}  // namespace kite::engine::gles3

namespace kite::platform {

class DesktopInput;
class GlWindow;
class SdlAudioOutput;
class SdlSession;

struct DesktopDef {
    // A fixed screen for the game; none lets it follow the window.
    std::optional<engine::Screen> screen;
    // The window's size when the screen follows it.
    engine::Screen windowSize{1280, 720};
    bool fullscreen = false;
    // Ends the loop after this many frames; 0 runs until the player quits.
    int64_t maxFrames = 0;
    std::string title = "Kite";
};

class DesktopPlatform final {
public:
    // Opens the window; nullptr, with a one-line reason in error, when there is no display or no GL ES 3.
    static std::unique_ptr<DesktopPlatform> Create(const DesktopDef& def, base::Log& log, engine::PrefStore& prefs,
                                                   std::string& error);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    engine::Engine& GetEngine() { return *engine_; }
    SdlServices& Services() { return services_; }
    int64_t FramesRun() const { return framesRun_; }

    // Plays from the named scene until the window is closed or the game quits; false when no scene has the name.
    bool Run(std::string_view sceneName);

private:
    DesktopPlatform(const DesktopDef& def, base::Log& log);
    void HandleEvents();
    void HandleAction(DesktopAction action);
    // Reads the drawable size; false when the window is minimised or too small to draw in.
    bool UpdateScreen();
    // Where the scene's shown buttons and words stand, for the attitude indicator to keep clear of.
    static std::vector<engine::Rect> ShownControls(const engine::Scene* scene, const engine::Screen& screen);
    void DrawFrame(float deltaTime, bool drawn);
    void ApplyOrientation();
    void SetFixedScreen(engine::Screen screen);

    DesktopDef def_;
    base::Log* log_ = nullptr;
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<engine::gles3::Gles3Renderer> renderer_;
    std::unique_ptr<engine::gles3::RenderTarget> target_;
    SdlServices services_;
    // None when there is no audio device: the game plays silent.
    std::unique_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<DesktopInput> input_;
    Letterbox letterbox_;
    engine::Screen drawable_{0, 0};
    bool running_ = true;
    AttitudeIndicator attitude_;
    bool showAttitude_ = true;
    int64_t framesRun_ = 0;
};

}  // namespace kite::platform

// A window with a GL ES 3.0 context current on it: the game's drawing surface on a desktop (and later a phone).
#pragma once

#include <memory>
#include <string>

#include "base/log.h"
#include "engine/core/screen.h"

struct SDL_Window;

namespace kite::platform {

struct GlWindowDef {
    std::string title = "Kite";
    // In window coordinates, which are pixels unless the desktop scales windows.
    engine::Screen size{1280, 720};
    bool fullscreen = false;
    bool hidden = false;
    bool vsync = true;
};

class GlWindow final {
public:
    // Nullptr, with a one-line reason in error, when the window or a GL ES 3 context cannot be had.
    static std::unique_ptr<GlWindow> Create(const GlWindowDef& def, base::Log& log, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Pixels GL draws into.
    engine::Screen DrawableSize() const;
    // Window coordinates, in which mouse positions arrive.
    engine::Screen WindowSize() const;
    // The part of the window's display not taken by panels and docks.
    engine::Screen UsableDesktop() const;
    bool IsMinimized() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void Resize(engine::Screen size);
    bool HasVsync() const { return vsync_; }
    void Swap();

private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    // SDL's GL context handle.
    void* context_ = nullptr;
    bool vsync_ = false;
    std::string glVersion_;
};

}  // namespace kite::platform

#include "platform/sdl/gl_window.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#include <vector>

namespace kite::platform {

namespace {

// Mesa unloads its GPU driver when SDL shuts EGL down at the end, and the few allocations the driver made when
// it started then count as leaks of a library that is gone, which a leak checker can neither name nor excuse.
// Pinned, the driver stays until the process ends and those allocations stay reachable.
void PinGpuDrivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view path = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string_view::npos) {
                static_cast<std::vector<std::string>*>(found)->emplace_back(path);
            }
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) {
        // Already loaded (NOLOAD): this only marks it never to be unloaded, and the extra reference can go.
        if (void* handle = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);
        }
    }
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowDef& def, base::Log& log, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (def.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       def.size.width, def.size.height, flags);
    if (window->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->glVersion_ = version != nullptr ? version : "";
    // "OpenGL ES 3.x ..." or later; an ES 2 context would fail on the first ES 3 call.
    const std::string_view prefix = "OpenGL ES ";
    const std::string_view got = window->glVersion_;
    if (got.substr(0, prefix.size()) != prefix || got.size() <= prefix.size() || got[prefix.size()] < '3') {
        error = "OpenGL ES 3.0 is needed; this system gives \"" + window->glVersion_ + "\"";
        return nullptr;
    }
    PinGpuDrivers();
    window->vsync_ = def.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // SDL loads EGL itself at run time. Linking it as well, for the vendor's name here, also keeps EGL and Mesa's
    // vendor library loaded until the process ends, for the same reason the driver is pinned.
    const EGLDisplay display = eglGetCurrentDisplay();
    const char* vendor = display != EGL_NO_DISPLAY ? eglQueryString(display, EGL_VENDOR) : nullptr;
    log.Write(window->glVersion_ + " on " + (renderer != nullptr ? renderer : "an unnamed GPU") +
              (vendor != nullptr ? std::string(" through the EGL of ") + vendor : std::string()) +
              (window->vsync_ ? ", vsync" : ", no vsync"));
    return window;
}

GlWindow::~GlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

engine::Screen GlWindow::DrawableSize() const {
    engine::Screen size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

engine::Screen GlWindow::WindowSize() const {
    engine::Screen size{0, 0};
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

engine::Screen GlWindow::UsableDesktop() const {
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        return {0, 0};
    }
    return {bounds.w, bounds.h};
}

bool GlWindow::IsMinimized() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool GlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::Resize(engine::Screen size) {
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace kite::platform

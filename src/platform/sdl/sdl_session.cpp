/*
 * Starts SDL's video and, on request, its gamepads and sensors, and ties their shutdown to one
 * object. Hints are set first, then video starts and the chosen driver is checked, then the
 * optional devices are tried.
 */
#include "platform/sdl/sdl_session.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace kite::platform {

namespace {

// Drivers that put nothing on a screen. SDL falls back to them when there is no display.
bool DrawsNowhere(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool AskedFor(std::string_view driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked != nullptr && driver == asked;
}

}  // namespace

std::unique_ptr<SdlSession> SdlSession::Start(const SdlSessionDef& def, base::Log& log, std::string& error) {
    // The driver is chosen inside SDL_Init, so the hint has to be there before it.
    if (def.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SDL keeps the screen awake by default; the game asks for that itself where it needs it.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Created as soon as SDL is up, so that the early return below also runs SDL_Quit.
    std::unique_ptr<SdlSession> session(new SdlSession());
    const char* driver = SDL_GetCurrentVideoDriver();
    session->videoDriver_ = driver != nullptr ? driver : "";
    // A fallback to "dummy" is an error, but the same driver named in SDL_VIDEODRIVER is accepted.
    if (!def.offscreen && DrawsNowhere(session->videoDriver_) && !AskedFor(session->videoDriver_)) {
        error =
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
            "\"kite shot\" draws pictures without a display";
        return nullptr;
    }
    if (def.devices) {
        session->hasGamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!session->hasGamepads_) {
            log.Write(std::string("No gamepads: ") + SDL_GetError());
        }
        session->hasSensors_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
        if (!session->hasSensors_) {
            log.Write(std::string("No sensors: ") + SDL_GetError());
        }
    }
    log.Write("SDL " + std::to_string(SDL_MAJOR_VERSION) + "." + std::to_string(SDL_MINOR_VERSION) + "." +
              std::to_string(SDL_PATCHLEVEL) + " on the " + session->videoDriver_ + " video driver");
    return session;
}

SdlSession::~SdlSession() {
    // Shuts down every SDL subsystem, whoever started it, so objects that use SDL must be gone by
    // then.
    SDL_Quit();
}

}  // namespace kite::platform

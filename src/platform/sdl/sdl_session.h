// SDL started for as long as this lives: video always, gamepads and sensors when asked. SDL is one per process,
// so only one session may live at a time.
#pragma once

#include <memory>
#include <string>

#include "base/log.h"

namespace kite::platform {

struct SdlSessionDef {
    // Draw with no display at all, through Mesa's offscreen EGL: screenshots, tests, benchmarks.
    bool offscreen = false;
    // Also open gamepads and sensors; a system without them still starts, with a log line.
    bool devices = false;
};

class SdlSession final {
public:
    // Nullptr, with a one-line reason in error, when SDL cannot start video, or when a window was wanted (not
    // offscreen) but there is no display to put it on.
    static std::unique_ptr<SdlSession> Start(const SdlSessionDef& def, base::Log& log, std::string& error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool HasSensors() const { return hasSensors_; }

private:
    SdlSession() = default;

    std::string videoDriver_;
    bool hasGamepads_ = false;
    bool hasSensors_ = false;
};

}  // namespace kite::platform

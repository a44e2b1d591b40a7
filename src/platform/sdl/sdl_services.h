// The device services through SDL: web addresses open in the system's browser, quitting ends the frame loop, the
// sleep time-out is the screensaver, and the orientation controls shape the window (see OrientationPolicy).
#pragma once

#include <SDL_haptic.h>

#include <string_view>

#include "base/log.h"
#include "engine/core/platform_services.h"
#include "platform/sdl/orientation_policy.h"

namespace kite::platform {

class SdlServices final : public engine::PlatformServices {
public:
    explicit SdlServices(base::Log& log);
    ~SdlServices() override;
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    bool IsAndroid() const override { return isAndroid_; }
    // Only http and https addresses are opened; anything else is logged and left alone.
    void OpenUrl(std::string_view url) override;
    void Quit() override { quitRequested_ = true; }
    void SetSleepTimeout(engine::SleepTimeout timeout) override;
    void SetOrientation(engine::ScreenOrientation orientation) override;
    void SetAutorotate(engine::ScreenOrientation orientation, bool allowed) override;
    // A phone buzzes through SDL's haptic device (its vibrator); a desktop has none to buzz.
    void Vibrate(int milliseconds) override;

    bool QuitRequested() const { return quitRequested_; }
    const OrientationPolicy& Orientation() const { return orientation_; }
    // True once after the orientation controls changed, so the platform can reshape the window.
    bool TakeOrientationChange();

    // Whether the address is one the game may hand to the browser.
    static bool IsWebAddress(std::string_view url);

private:
    void ApplyPhoneOrientations() const;

    base::Log* log_ = nullptr;
    bool isAndroid_ = false;
    bool quitRequested_ = false;
    OrientationPolicy orientation_;
    bool orientationChanged_ = false;
    // The vibrator, opened at the first buzz; a failure to open it is said once and not tried again.
    SDL_Haptic* haptic_ = nullptr;
    bool hapticTried_ = false;
};

}  // namespace kite::platform

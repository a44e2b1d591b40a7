/*
 * Passes the game's requests for device services on to SDL and logs those that cannot be met.
 * Orientation requests go into a policy object and raise a flag that TakeOrientationChange reads
 * and clears; on Android they are also written at once to an SDL hint. The vibrator is opened only
 * when first needed and is kept until destruction.
 */
#include "platform/sdl/sdl_services.h"

#include <SDL.h>

#include <string>

namespace kite::platform {

using engine::ScreenOrientation;

SdlServices::SdlServices(base::Log& log) : log_(&log), isAndroid_(std::string_view(SDL_GetPlatform()) == "Android") {}

SdlServices::~SdlServices() {
    if (haptic_ != nullptr) {
        SDL_HapticClose(haptic_);
    }
}

void SdlServices::Vibrate(int milliseconds) {
    if (!isAndroid_ || milliseconds <= 0) {
        return;
    }
    if (!hapticTried_) {
        // Set before the attempt, so a failure counts as tried too.
        hapticTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            haptic_ = SDL_HapticOpen(0);
        }
        // A device that opens but cannot rumble is of no use here, so it is closed and treated
        // like a missing one.
        if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
        if (haptic_ == nullptr) {
            log_->Write(std::string("No vibrator to buzz: ") + SDL_GetError());
        }
    }
    if (haptic_ != nullptr) {
        SDL_HapticRumblePlay(haptic_, 0.8f, static_cast<Uint32>(milliseconds));
    }
}

bool SdlServices::IsWebAddress(std::string_view url) {
    const bool http = url.substr(0, 7) == "http://" && url.size() > 7;
    const bool https = url.substr(0, 8) == "https://" && url.size() > 8;
    if (!http && !https) {
        return false;
    }
    for (const char c : url) {
        // Where char is signed, bytes of 0x80 and above would be negative and fall under the limit
        // below; the cast lets them through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

void SdlServices::OpenUrl(std::string_view url) {
    // A view need not end in a null character, which SDL_OpenURL requires, hence the copy.
    const std::string address(url);
    if (!IsWebAddress(url)) {
        log_->Write("Not a web address, left unopened: \"" + address + "\"");
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_->Write("Cannot open " + address + ": " + SDL_GetError());
        return;
    }
    log_->Write("Opened " + address);
}

void SdlServices::SetSleepTimeout(engine::SleepTimeout timeout) {
    if (timeout == engine::SleepTimeout::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlServices::SetOrientation(ScreenOrientation orientation) {
    orientation_.SetOrientation(orientation);
    orientationChanged_ = true;
    // Must follow the policy's update, because the hint is built from it.
    ApplyPhoneOrientations();
}

void SdlServices::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    if (orientation == ScreenOrientation::AutoRotation) {
        log_->Write("Autorotation can be allowed or forbidden only for one of the four orientations");
        return;
    }
    orientation_.SetAutorotate(orientation, allowed);
    orientationChanged_ = true;
    ApplyPhoneOrientations();
}

bool SdlServices::TakeOrientationChange() {
    const bool changed = orientationChanged_;
    orientationChanged_ = false;
    return changed;
}

void SdlServices::ApplyPhoneOrientations() const {
    if (!isAndroid_) {
        return;
    }
    // A phone turns the screen itself, among the orientations this hint names.
    std::string names;
    const auto add = [&names](std::string_view name) {
        if (!names.empty()) {
            names += ' ';
        }
        names += name;
    };
    const ScreenOrientation fixed = orientation_.Orientation();
    // A fixed orientation allows only itself, so Portrait gives "Portrait". Under AutoRotation the
    // allowed ones are joined, as in "LandscapeLeft LandscapeRight".
    const auto allowed = [&](ScreenOrientation o) {
        return fixed == ScreenOrientation::AutoRotation ? orientation_.AutorotateAllowed(o) : fixed == o;
    };
    if (allowed(ScreenOrientation::LandscapeLeft)) {
        add("LandscapeLeft");
    }
    if (allowed(ScreenOrientation::LandscapeRight)) {
        add("LandscapeRight");
    }
    if (allowed(ScreenOrientation::Portrait)) {
        add("Portrait");
    }
    if (allowed(ScreenOrientation::PortraitUpsideDown)) {
        add("PortraitUpsideDown");
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, names.c_str());
}

}  // namespace kite::platform

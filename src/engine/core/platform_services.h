// What the device offers beyond input and drawing: web addresses, quitting, the screen's sleep and orientation.
// Each platform implements it; scripts ask it instead of testing which platform they were built for.
#pragma once

#include <string_view>

namespace kite::engine {

// The four ways a phone can be held, and letting the device choose among the allowed ones.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The orientation's name as the code spells it, for log lines and tests.
constexpr std::string_view OrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    return "?";
}

enum class SleepTimeout {
    // The screen dims and locks after the device's own idle time.
    SystemSetting,
    // The screen stays on while the game runs.
    NeverSleep,
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Whether the game runs on an Android device; the back key quits the menus only there.
    virtual bool IsAndroid() const = 0;
    // Opens the address with the device's handler for web addresses; the game carries on behind it.
    virtual void OpenUrl(std::string_view url) = 0;
    // Ends the app after the current frame.
    virtual void Quit() = 0;
    virtual void SetSleepTimeout(SleepTimeout timeout) = 0;

    // One of the four orientations holds the screen there; AutoRotation lets it follow the device among the
    // orientations that autorotation allows.
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    // Allows or forbids autorotation to one of the four orientations (AutoRotation itself is not one).
    virtual void SetAutorotate(ScreenOrientation orientation, bool allowed) = 0;
    // A short buzz of the device's vibrator, where it has one; nothing elsewhere.
    virtual void Vibrate(int milliseconds) = 0;

protected:
    PlatformServices() = default;
    PlatformServices(const PlatformServices&) = default;
    PlatformServices& operator=(const PlatformServices&) = default;
};

}  // namespace kite::engine

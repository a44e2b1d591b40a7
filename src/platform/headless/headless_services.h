// The device services of a headless run: nothing leaves the process; every call is recorded for tests to read.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/platform_services.h"

namespace kite::platform {

class HeadlessServices final : public engine::PlatformServices {
public:
    bool IsAndroid() const override { return isAndroid_; }
    void OpenUrl(std::string_view url) override;
    void Quit() override;
    void SetSleepTimeout(engine::SleepTimeout timeout) override;
    void SetOrientation(engine::ScreenOrientation orientation) override;
    void SetAutorotate(engine::ScreenOrientation orientation, bool allowed) override;
    void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }

    // Lets a test play the game as it runs on Android, or on a desktop (the default).
    void SetAndroid(bool isAndroid) { isAndroid_ = isAndroid; }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    int QuitRequests() const { return quitRequests_; }
    engine::SleepTimeout Sleep() const { return sleepTimeout_; }
    engine::ScreenOrientation Orientation() const { return orientation_; }
    // Whether autorotation may turn the screen to one of the four orientations; all are allowed at start.
    bool AutorotateAllowed(engine::ScreenOrientation orientation) const;
    // Every orientation call in order, as "orientation Portrait" or "autorotate LandscapeLeft off".
    const std::vector<std::string>& OrientationCalls() const { return orientationCalls_; }
    // The length of every buzz asked for, in order.
    const std::vector<int>& Vibrations() const { return vibrations_; }

private:
    bool isAndroid_ = false;
    std::vector<std::string> openedUrls_;
    int quitRequests_ = 0;
    engine::SleepTimeout sleepTimeout_ = engine::SleepTimeout::SystemSetting;
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::AutoRotation;
    std::array<bool, 4> autorotate_{true, true, true, true};
    std::vector<std::string> orientationCalls_;
    std::vector<int> vibrations_;
};

}  // namespace kite::platform

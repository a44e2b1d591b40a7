#include "platform/sdl/attitude_indicator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace kite::platform {

namespace {

constexpr float margin = 12.0f;

int Rounded(float value, float scale) {
    return std::isfinite(value) ? static_cast<int>(std::lround(value * scale)) : 0;
}

}  // namespace

engine::gles3::PlatformPicture AttitudeIndicator::Show(const content::PhoneAttitude& attitude,
                                                       const engine::Screen& screen) {
    const int pitch = Rounded(attitude.pitchDegrees, 1.0f);
    const int roll = Rounded(attitude.rollDegrees, 1.0f);
    const int x = Rounded(attitude.accelerometer.x, 100.0f);
    const int y = Rounded(attitude.accelerometer.y, 100.0f);
    if (picture_ == nullptr || pitch != paintedPitch_ || roll != paintedRoll_ || x != paintedX_ || y != paintedY_) {
        content::Raster raster = content::PaintPhoneAttitude(attitude, painter_).ToRaster();
        auto picture = std::make_shared<engine::Picture>();
        picture->name = "phone attitude";
        picture->width = raster.width;
        picture->height = raster.height;
        picture->rgba = std::move(raster.rgba);
        picture_ = std::move(picture);
        paintedPitch_ = pitch;
        paintedRoll_ = roll;
        paintedX_ = x;
        paintedY_ = y;
    }
    // Small screens get a smaller indicator, so it never covers much of the game.
    const float scale = std::clamp(static_cast<float>(std::min(screen.width, screen.height)) / 720.0f, 0.5f, 1.0f);
    const float width = static_cast<float>(content::phoneAttitudeWidth) * scale;
    const float height = static_cast<float>(content::phoneAttitudeHeight) * scale;
    return {picture_, static_cast<float>(screen.width) - margin - width, margin, width, height};
}

}  // namespace kite::platform

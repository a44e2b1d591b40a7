/*
 * Paints the phone's attitude and chooses where the picture stands on the screen. Show reduces the
 * reading to whole numbers and repaints through painter_ only when one of them differs from the
 * last painting, so a steady tilt keeps handing out the same picture_. It then sizes the picture
 * for the screen and tries six places in order, adding up how much of keepClear each would cover.
 * Only the painting is remembered between calls; the place is worked out afresh in each.
 */
#include "platform/sdl/attitude_indicator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "base/vector2.h"

namespace kite::platform {

namespace {

// In screen pixels, and not shrunk along with the indicator on a small screen.
constexpr float margin = 12.0f;

// The area two rectangles share, 0 when they are apart or only touch. Both extents are tested
// because two negative ones would multiply to a positive area.
float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}

// To the nearest whole step: 0.256 at scale 100 gives 26. NaN and infinity give 0, as lround has
// no meaningful result for them.
int Rounded(float value, float scale) {
    return std::isfinite(value) ? static_cast<int>(std::lround(value * scale)) : 0;
}

}  // namespace

engine::gles3::PlatformPicture AttitudeIndicator::Show(const content::PhoneAttitude& attitude,
                                                       const engine::Screen& screen,
                                                       std::span<const engine::Rect> keepClear) {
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
    // A shorter side of 540 pixels gives a scale of 0.75; 360 and below stay at half size, 720 and
    // above at full size.
    const float width = static_cast<float>(content::phoneAttitudeWidth) * scale;
    const float height = static_cast<float>(content::phoneAttitudeHeight) * scale;
    const float screenWidth = static_cast<float>(screen.width);
    const float screenHeight = static_cast<float>(screen.height);
    const float right = screenWidth - margin - width;
    const float top = screenHeight - margin - height;
    const float middle = (screenHeight - height) * 0.5f;
    const std::array<base::Vector2, 6> places{{
        {right, margin},
        {margin, margin},
        {margin, top},
        {right, top},
        {right, middle},
        {margin, middle},
    }};
    base::Vector2 best = places[0];
    float leastCovered = -1.0f;
    for (const base::Vector2 place : places) {
        const engine::Rect shown{place.x, place.y, width, height};
        float covered = 0.0f;
        for (const engine::Rect& clear : keepClear) {
            covered += Overlap(shown, clear);
        }
        // A negative leastCovered means no place has been measured yet. A tie keeps the earlier
        // place, so the order of places is the order of preference.
        if (leastCovered < 0.0f || covered < leastCovered) {
            leastCovered = covered;
            best = place;
        }
        if (covered <= 0.0f) {
            break;
        }
    }
    return {picture_, best.x, best.y, width, height};
}

}  // namespace kite::platform

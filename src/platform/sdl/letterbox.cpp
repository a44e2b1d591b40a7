/*
 * Fits one rectangle into another at a single scale and maps points back through the result. The
 * constructor works out the viewport once, and the other methods only read it, so a change of
 * either size needs a new Letterbox.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace kite::platform {

Letterbox::Letterbox(engine::Screen screen, engine::Screen drawable) : screen_(screen), drawable_(drawable) {
    if (screen.width <= 0 || screen.height <= 0 || drawable.width <= 0 || drawable.height <= 0) {
        return;
    }
    // The smaller ratio makes both sides fit. A 1080x1920 screen in 1280x720 gets min(1.185,
    // 0.375) = 0.375, so a 405x720 picture at x 437, y 0.
    const double scale = std::min(static_cast<double>(drawable.width) / screen.width,
                                  static_cast<double>(drawable.height) / screen.height);
    // A very thin screen could round to 0 pixels: 4000x1 in 100x100 has a height of 0.025. The
    // clamp keeps at least 1, which ToScreen needs to divide by.
    const int width = std::clamp(static_cast<int>(std::lround(screen.width * scale)), 1, drawable.width);
    const int height = std::clamp(static_cast<int>(std::lround(screen.height * scale)), 1, drawable.height);
    viewport_ = {(drawable.width - width) / 2, (drawable.height - height) / 2, width, height};
}

bool Letterbox::IsIdentity() const {
    return screen_.width == drawable_.width && screen_.height == drawable_.height && viewport_.width == screen_.width;
}

base::Vector2 Letterbox::ToScreen(base::Vector2 drawablePoint) const {
    if (viewport_.width <= 0 || viewport_.height <= 0) {
        return drawablePoint;
    }
    // Flips y, since the point is measured from the top and the viewport from the bottom.
    const float fromBottom = static_cast<float>(drawable_.height) - drawablePoint.y;
    const float scaleX = static_cast<float>(screen_.width) / static_cast<float>(viewport_.width);
    const float scaleY = static_cast<float>(screen_.height) / static_cast<float>(viewport_.height);
    return {(drawablePoint.x - static_cast<float>(viewport_.x)) * scaleX,
            (fromBottom - static_cast<float>(viewport_.y)) * scaleY};
}

}  // namespace kite::platform

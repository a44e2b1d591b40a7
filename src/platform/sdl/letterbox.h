// Where the game's screen sits in the window: scaled to fit with its aspect kept, centred, bars around it; and
// how a point in the window maps back onto the game's screen.
#pragma once

#include "base/vector2.h"
#include "engine/core/screen.h"
#include "engine/render/gles3/pixel_rect.h"

namespace kite::platform {

class Letterbox final {
public:
    Letterbox() = default;
    // The game's screen fitted into a drawable area of the window (both in pixels).
    Letterbox(engine::Screen screen, engine::Screen drawable);

    // The game's picture in the drawable area, in GL's pixels (origin bottom-left).
    const engine::gles3::PixelRect& Viewport() const { return viewport_; }
    // Whether the game's screen fills the drawable area pixel for pixel.
    bool IsIdentity() const;

    // A point of the drawable area, measured from its top-left corner, as a point of the game's screen
    // (origin bottom-left, y up). Points in the bars map to outside the screen.
    base::Vector2 ToScreen(base::Vector2 drawablePoint) const;

private:
    engine::Screen screen_;
    engine::Screen drawable_;
    engine::gles3::PixelRect viewport_;
};

}  // namespace kite::platform

// The phone's attitude in the bottom-right corner of a desktop, where the tilt is steered from the keyboard or a
// gamepad (see VirtualTilt): its picture (content/art/phone_attitude.h), painted again only when the reading it
// shows changes, and its place on the screen, smaller on small screens so it never covers much of the game.
#pragma once

#include <span>

#include "base/log.h"
#include "content/art/phone_attitude.h"
#include "content/art/text_painter.h"
#include "engine/core/screen.h"
#include "engine/render/gles3/gles3_renderer.h"
#include "engine/resources/picture.h"
#include "engine/ui/ui_rect.h"

namespace kite::platform {

class AttitudeIndicator final {
public:
    explicit AttitudeIndicator(base::Log& log) : painter_(log) {}

    // The indicator for this attitude on a screen of this size, for the renderer's platform layer. It stands in
    // the bottom-right corner, or where it covers none of keepClear (the screen's buttons and words, in screen
    // pixels): the other corners, then the middles of the sides; where every place covers something, the one
    // that covers least.
    engine::gles3::PlatformPicture Show(const content::PhoneAttitude& attitude, const engine::Screen& screen,
                                        std::span<const engine::Rect> keepClear = {});

private:
    content::TextPainter painter_;
    // The attitude last painted, in whole degrees and hundredths of gravity.
    int paintedPitch_ = -1000;
    int paintedRoll_ = -1000;
    int paintedX_ = -1000;
    int paintedY_ = -1000;
    engine::PictureRef picture_;
};

}  // namespace kite::platform

// A small picture of how the phone is held, in the bottom-right corner: the phone from the side (forward tilt)
// and from the front (sideways tilt), with the accelerometer reading in the angle scale of the steering settings.
// Shown on a desktop, where the tilt is steered from the keyboard or a gamepad.
#pragma once

#include <memory>

#include "base/log.h"
#include "base/vector3.h"
#include "engine/core/screen.h"
#include "engine/render/gles3/quad_batch.h"
#include "engine/render/gles3/text_painter.h"
#include "engine/render/gles3/texture.h"

namespace kite::engine::gles3 {

struct Attitude {
    // From upright (0) to lying flat on its back (90).
    float pitchDegrees = 0.0f;
    // Positive when the right edge is lower.
    float rollDegrees = 0.0f;
    // What the accelerometer reads at this attitude, in units of gravity.
    base::Vector3 accelerometer{0.0f, -1.0f, 0.0f};
};

class AttitudeIndicator final {
public:
    AttitudeIndicator(const TextPainter& painter, base::Log& log) : painter_(&painter), log_(&log) {}

    void Add(QuadBatch& batch, const Attitude& attitude, const Screen& screen);

private:
    void Paint(const Attitude& attitude);

    const TextPainter* painter_ = nullptr;
    base::Log* log_ = nullptr;
    // The attitude last painted, in whole degrees and hundredths of gravity.
    int paintedPitch_ = -1000;
    int paintedRoll_ = -1000;
    int paintedX_ = -1000;
    int paintedY_ = -1000;
    std::unique_ptr<Texture> texture_;
};

}  // namespace kite::engine::gles3

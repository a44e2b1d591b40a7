// A small room around the music: parallel damped combs feeding a chain of all-passes.
#pragma once

#include <vector>

#include "content/sound/wave.h"

namespace kite::content {

struct ReverbDef {
    // 0 a small dry room, 1 a long hall.
    float roomSize = 0.6f;
    // How much faster the highs die away than the lows, 0 to 1.
    float damping = 0.4f;
    // Level of the reverberation beside the dry sound.
    float wet = 0.25f;
};

class Reverb final {
public:
    explicit Reverb(const ReverbDef& def, int sampleRate);

    // The reverberated sound alone, for one input sample.
    float Process(float input);

    // The wave with its reverberation. A loop is run round twice, so that its beginning already rings with the
    // tail of its end, and comes out the same length.
    static Wave Apply(const Wave& wave, const ReverbDef& def, bool loop);

private:
    struct Line {
        std::vector<float> buffer;
        size_t at = 0;
        float store = 0.0f;
    };

    ReverbDef def_;
    float feedback_ = 0.0f;
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
};

}  // namespace kite::content

// How loud a note is over its life: a smooth attack, an exponential fall to the sustain level while it is held,
// then a smooth release to silence.
#pragma once

namespace kite::content {

struct Envelope {
    // Seconds from silence to full level.
    double attack = 0.005;
    // Time constant, in seconds, of the fall from full level to sustain; 0 goes straight to sustain.
    double decay = 0.0;
    float sustain = 1.0f;
    // Seconds from the level at release to silence.
    double release = 0.02;

    // The level, 0 to 1, t seconds after the note began, for a note held for held seconds.
    float At(double t, double held) const;
    // The note's whole length: held, then the release.
    double Length(double held) const { return held + release; }
};

}  // namespace kite::content

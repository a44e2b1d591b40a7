// The instruments every sound of the game is made from: tones built from partials, filtered noise and plucked
// strings. Each renders one note into a wave of its own, to be mixed where it belongs.
#pragma once

#include <cstdint>
#include <vector>

#include "content/sound/biquad.h"
#include "content/sound/envelope.h"
#include "content/sound/pcm_sound.h"
#include "content/sound/wave.h"

namespace kite::content {

struct Partial {
    // Frequency as a multiple of the note's.
    double ratio = 1.0;
    float gain = 1.0f;
    // Time constant in seconds of this partial's own fade; 0 keeps it for the whole note. Struck things lose their
    // high partials first.
    double decay = 0.0;
};

struct ToneDef {
    double frequency = 440.0;
    // The frequency the note glides to by its end; 0 holds the pitch. The glide is even in pitch, as it is heard.
    double endFrequency = 0.0;
    // Seconds the note is held before its release.
    double held = 0.2;
    Envelope envelope;
    std::vector<Partial> partials = {Partial{}};
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    // Each partial is also played this many cents sharp and flat, which makes a soft chorus; 0 plays it once.
    double detuneCents = 0.0;
    float gain = 1.0f;
};

Wave RenderTone(const ToneDef& def, int sampleRate = soundSampleRate);

struct NoiseDef {
    double held = 0.1;
    Envelope envelope;
    FilterKind filter = FilterKind::Bandpass;
    double frequency = 1000.0;
    // The filter's frequency by the end of the sound, swept evenly in pitch; 0 keeps it still.
    double endFrequency = 0.0;
    double q = 0.7;
    // The same filter this many times in a row, for a steeper slope.
    int stages = 1;
    uint64_t seed = 1;
    float gain = 1.0f;
};

Wave RenderNoise(const NoiseDef& def, int sampleRate = soundSampleRate);

struct PluckDef {
    double frequency = 220.0;
    double seconds = 1.5;
    // Seconds for the string to fall by 60 dB.
    double ringSeconds = 1.0;
    // 0 is a dull, muted string, 1 a bright one.
    float brightness = 0.5f;
    uint64_t seed = 1;
    float gain = 1.0f;
};

// A string plucked once: a burst of noise circulating in a delay line as long as the string's period.
Wave RenderPluck(const PluckDef& def, int sampleRate = soundSampleRate);

// Frequency of a note by its MIDI number (69 is the A at 440 Hz).
double NoteFrequency(double midiNote);

}  // namespace kite::content

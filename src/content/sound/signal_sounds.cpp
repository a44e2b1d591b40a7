#include "content/sound/signal_sounds.h"

#include <array>

#include "content/sound/reverb.h"
#include "content/sound/sound_names.h"
#include "content/sound/voices.h"
#include "content/sound/wave.h"

namespace kite::content {

namespace {

// Loudest sample of the signals: clear over the music and the footsteps, with room to spare below full scale.
constexpr float signalPeak = 0.6f;
// Quieter than this counts as silence when a clip's tail is trimmed.
constexpr float tailLevel = 0.0015f;

// A start clock's beep: a sine with a little of its odd harmonics, the electronic colour of a small speaker,
// without the harshness of a square wave.
ToneDef ClockBeep(double frequency, double held) {
    ToneDef beep;
    beep.frequency = frequency;
    beep.held = held;
    beep.envelope = Envelope{0.003, 0.0, 1.0f, 0.03};
    beep.partials = {Partial{1.0, 1.0f}, Partial{2.0, 0.06f}, Partial{3.0, 0.2f}, Partial{5.0, 0.06f}};
    return beep;
}

// A struck bar: its partials a little out of tune with each other, the high ones dying first.
ToneDef Bell(double midiNote, double held) {
    ToneDef bell;
    bell.frequency = NoteFrequency(midiNote);
    bell.held = held;
    bell.envelope = Envelope{0.002, 0.0, 1.0f, 0.35};
    bell.partials = {Partial{1.0, 1.0f, 1.1}, Partial{2.0, 0.4f, 0.5}, Partial{3.0, 0.18f, 0.25},
                     Partial{4.16, 0.1f, 0.12}, Partial{5.43, 0.05f, 0.07}};
    return bell;
}

}  // namespace

PcmSound CountdownBeeps() {
    Wave wave;
    const Wave beep = RenderTone(ClockBeep(countdownBeepHz, 0.15));
    for (int i = 0; i < countdownBeeps; ++i) {
        wave.Mix(beep, countdownBeepInterval * i);
    }
    wave.NormalisePeak(signalPeak);
    return wave.ToPcm(std::string(sounds::countdown));
}

PcmSound StartSignal() {
    Wave wave = RenderTone(ClockBeep(startSignalHz, 0.8));
    wave.NormalisePeak(signalPeak);
    return wave.ToPcm(std::string(sounds::startSignal));
}

PcmSound PunchBeep() {
    ToneDef beep;
    beep.frequency = punchBeepHz;
    beep.held = 0.16;
    beep.envelope = Envelope{0.002, 0.0, 1.0f, 0.02};
    beep.partials = {Partial{1.0, 1.0f}, Partial{3.0, 0.12f}};
    Wave wave = RenderTone(beep);
    wave.NormalisePeak(signalPeak);
    return wave.ToPcm(std::string(sounds::punch));
}

PcmSound FinishChime() {
    // G, C, E, G rising, the last one held; under them the same chord, softer, an octave down.
    struct Note {
        double midi;
        double at;
        double held;
        float gain;
    };
    constexpr std::array<Note, 8> notes = {{{79.0, 0.0, 0.5, 0.8f},
                                            {84.0, 0.11, 0.5, 0.8f},
                                            {88.0, 0.22, 0.6, 0.85f},
                                            {91.0, 0.33, 1.5, 1.0f},
                                            {72.0, 0.33, 1.4, 0.35f},
                                            {76.0, 0.33, 1.4, 0.3f},
                                            {79.0, 0.33, 1.4, 0.3f},
                                            {96.0, 0.33, 1.2, 0.25f}}};
    Wave wave;
    for (const Note& note : notes) {
        wave.Mix(RenderTone(Bell(note.midi, note.held)), note.at, note.gain);
    }
    wave.Mix(Wave::Silence(1.0), wave.Seconds());
    wave = Reverb::Apply(wave, ReverbDef{0.55f, 0.45f, 0.3f}, false);
    wave.NormalisePeak(signalPeak);
    wave.TrimTail(tailLevel, 0.05);
    return wave.ToPcm(std::string(sounds::finish));
}

}  // namespace kite::content

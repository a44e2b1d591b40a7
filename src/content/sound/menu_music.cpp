#include "content/sound/menu_music.h"

#include <array>
#include <cstdint>
#include <string>

#include "base/rng.h"
#include "content/sound/reverb.h"
#include "content/sound/sound_names.h"
#include "content/sound/voices.h"
#include "content/sound/wave.h"

namespace kite::content {

namespace {

constexpr double beatSeconds = 60.0 / menuMusicBeatsPerMinute;
constexpr double barSeconds = beatSeconds * menuMusicBeatsPerBar;
constexpr float musicPeak = 0.5f;

// One bar's harmony: the pad's voicing around middle C (MIDI numbers), with the bass's two notes under it.
struct Bar {
    std::array<int, 4> voicing;
    // How many of the voicing's notes sound: three, or four for the seventh.
    int voices;
    std::array<int, 2> bass;
};

// C, G over B, A minor, F, C, G, F, G seventh: the bass walks down and the last bar leads home to the first.
constexpr std::array<Bar, menuMusicBars> bars = {{
    {{60, 64, 67, 0}, 3, {48, 55}},
    {{59, 62, 67, 0}, 3, {47, 50}},
    {{60, 64, 69, 0}, 3, {45, 52}},
    {{60, 65, 69, 0}, 3, {41, 48}},
    {{60, 64, 67, 0}, 3, {48, 55}},
    {{59, 62, 67, 0}, 3, {43, 50}},
    {{60, 65, 69, 0}, 3, {41, 48}},
    {{59, 62, 65, 67}, 4, {43, 47}},
}};

struct MelodyNote {
    int midi;
    // Bar, and beat within it.
    int bar;
    double beat;
    double beats;
};

constexpr std::array<MelodyNote, 26> melody = {{
    {76, 0, 0.0, 2.0}, {79, 0, 2.0, 1.0}, {76, 0, 3.0, 1.0},                     //
    {74, 1, 0.0, 1.5}, {76, 1, 1.5, 0.5}, {71, 1, 2.0, 2.0},                     //
    {72, 2, 0.0, 1.0}, {76, 2, 1.0, 1.0}, {81, 2, 2.0, 2.0},                     //
    {79, 3, 0.0, 1.0}, {77, 3, 1.0, 1.0}, {76, 3, 2.0, 1.0}, {72, 3, 3.0, 1.0},  //
    {76, 4, 0.0, 2.0}, {79, 4, 2.0, 1.0}, {84, 4, 3.0, 1.0},                     //
    {83, 5, 0.0, 1.5}, {81, 5, 1.5, 0.5}, {79, 5, 2.0, 2.0},                     //
    {81, 6, 0.0, 1.0}, {79, 6, 1.0, 1.0}, {77, 6, 2.0, 1.0}, {76, 6, 3.0, 1.0},  //
    {74, 7, 0.0, 2.0}, {71, 7, 2.0, 1.0}, {74, 7, 3.0, 1.0},                     //
}};

// Which chord tone each eighth of the arpeggio plays: 0..2 the voicing's lower notes, 3 the lowest an octave up.
constexpr std::array<int, 8> arpeggio = {0, 1, 2, 3, 2, 1, 2, 1};
// Phrase ends (bars 4 and 8) come down and back up.
constexpr std::array<int, 8> arpeggioTurn = {3, 2, 1, 0, 1, 2, 3, 2};

double At(int bar, double beat) {
    return barSeconds * bar + beatSeconds * beat;
}

Wave BassNote(int midi, double held) {
    ToneDef bass;
    bass.frequency = NoteFrequency(midi);
    bass.held = held;
    bass.envelope = Envelope{0.012, 0.45, 0.35f, 0.25};
    // Its harmonics carry it on small speakers that cannot play the fundamental.
    bass.partials = {Partial{1.0, 1.0f}, Partial{2.0, 0.45f, 0.6}, Partial{3.0, 0.18f, 0.3}};
    return RenderTone(bass);
}

Wave PadChord(const Bar& bar) {
    Wave chord = Wave::Silence(barSeconds + 1.0);
    for (int i = 0; i < bar.voices; ++i) {
        ToneDef pad;
        pad.frequency = NoteFrequency(bar.voicing[static_cast<size_t>(i)]);
        pad.held = barSeconds - 0.1;
        pad.envelope = Envelope{0.35, 0.0, 1.0f, 0.7};
        pad.partials = {Partial{1.0, 1.0f}, Partial{2.0, 0.22f}, Partial{3.0, 0.06f}};
        pad.detuneCents = 6.0;
        pad.vibratoHz = 0.3 + 0.07 * i;
        pad.vibratoCents = 3.0;
        chord.Mix(RenderTone(pad), 0.0);
    }
    return chord;
}

Wave FluteNote(int midi, double held) {
    ToneDef flute;
    flute.frequency = NoteFrequency(midi);
    flute.held = held;
    flute.envelope = Envelope{0.045, 0.4, 0.75f, 0.18};
    flute.partials = {Partial{1.0, 1.0f}, Partial{2.0, 0.14f}, Partial{3.0, 0.09f}};
    flute.vibratoHz = 5.0;
    flute.vibratoCents = 10.0;
    return RenderTone(flute);
}

Wave Shaker(uint64_t seed) {
    NoiseDef shaker;
    shaker.filter = FilterKind::Highpass;
    shaker.frequency = 6500.0;
    shaker.q = 0.7;
    shaker.stages = 2;
    shaker.held = 0.012;
    shaker.envelope = Envelope{0.003, 0.01, 0.2f, 0.035};
    shaker.seed = seed;
    return RenderNoise(shaker);
}

}  // namespace

PcmSound MenuMusic() {
    Wave music = Wave::Silence(barSeconds * menuMusicBars);
    // Fixed seeds: the same piece every time, with a player's small unevenness in the plucked notes.
    base::Rng touch(0x3e10u);

    for (int b = 0; b < menuMusicBars; ++b) {
        const Bar& bar = bars[static_cast<size_t>(b)];
        music.MixWrapped(PadChord(bar), At(b, 0.0), 0.09f);
        music.MixWrapped(BassNote(bar.bass[0], beatSeconds * 1.9), At(b, 0.0), 0.34f);
        music.MixWrapped(BassNote(bar.bass[1], beatSeconds * 1.9), At(b, 2.0), 0.3f);

        const bool turn = b % 4 == 3;
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int tone = (turn ? arpeggioTurn : arpeggio)[static_cast<size_t>(eighth)];
            const int midi = tone < 3 ? bar.voicing[static_cast<size_t>(tone)] : bar.voicing[0] + 12;
            PluckDef pluck;
            pluck.frequency = NoteFrequency(midi);
            pluck.seconds = 1.6;
            pluck.ringSeconds = 1.3;
            pluck.brightness = 0.35f;
            pluck.seed = touch.NextU64();
            const float accent = eighth % 2 == 0 ? 1.0f : 0.75f;
            music.MixWrapped(RenderPluck(pluck), At(b, 0.5 * eighth), 0.2f * accent * touch.Range(0.85f, 1.0f));

            const float shake = eighth % 2 == 0 ? 0.035f : 0.06f;
            music.MixWrapped(Shaker(touch.NextU64()), At(b, 0.5 * eighth), shake);
        }
    }
    for (const MelodyNote& note : melody) {
        const double held = beatSeconds * note.beats - 0.06;
        music.MixWrapped(FluteNote(note.midi, held), At(note.bar, note.beat), 0.2f);
    }

    music = Reverb::Apply(music, ReverbDef{0.7f, 0.35f, 0.3f}, true);
    music.NormalisePeak(musicPeak);
    return music.ToPcm(std::string(sounds::menuMusic));
}

}  // namespace kite::content

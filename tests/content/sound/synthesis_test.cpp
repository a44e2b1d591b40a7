/*
 * Tests the building blocks of the sounds one at a time: mixing and conversion of waves,
 * envelopes, filters, voices, reverberation and the WAV writer. Small waves with hand-computed
 * samples check exact arithmetic, while rendered voices are converted to PCM and measured with the
 * probe functions. Tolerances on those measurements follow from how finely a short window can tell
 * frequencies apart.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/sound/biquad.h"
#include "content/sound/envelope.h"
#include "content/sound/pcm_sound.h"
#include "content/sound/reverb.h"
#include "content/sound/sound_probe.h"
#include "content/sound/voices.h"
#include "content/sound/wave.h"

namespace kite::content {
namespace {

// At 1000 samples a second one sample lasts a millisecond, so times in these tests read as
// indices: 0.003 s is index 3.
Wave Filled(std::vector<float> samples) {
    Wave wave(1000, samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        wave[i] = samples[i];
    }
    return wave;
}

std::vector<float> Values(const Wave& wave) {
    return wave.Samples();
}

TEST(Wave, MixGrowsToHoldTheOtherAndMixWrappedComesRoundToTheStart) {
    Wave grown = Filled({1.0f, 1.0f});
    // Starts at index 1 with gain 2, so each 0.5 adds 1: index 1 becomes 2, and indices 2 and 3
    // are new.
    grown.Mix(Filled({0.5f, 0.5f, 0.5f}), 0.001, 2.0f);
    EXPECT_EQ(Values(grown), (std::vector<float>{1.0f, 2.0f, 1.0f, 1.0f}));

    Wave loop = Filled({0.0f, 0.0f, 0.0f, 0.0f});
    // From index 3 the 1 lands on the last sample, then 2 and 3 come round to indices 0 and 1. The
    // length stays at four.
    loop.MixWrapped(Filled({1.0f, 2.0f, 3.0f}), 0.003);
    EXPECT_EQ(Values(loop), (std::vector<float>{2.0f, 3.0f, 0.0f, 1.0f}));
    // A start past the end comes round too.
    loop.MixWrapped(Filled({1.0f}), 0.006);
    // Index 6 in a loop of four is index 2.
    EXPECT_EQ(Values(loop), (std::vector<float>{2.0f, 3.0f, 1.0f, 1.0f}));
}

TEST(Wave, TrimTailCutsAfterTheLastAudibleSampleAndFadesToNothing) {
    Wave wave = Filled({0.5f, 0.5f, 0.5f, 0.5f, 0.0001f, 0.0f, 0.0f, 0.0f});
    // Index 3 is the last sample above 0.001. The four samples up to it are kept and a fade of
    // 0.002 s, two samples, follows, giving six.
    wave.TrimTail(0.001f, 0.002);
    ASSERT_EQ(wave.Size(), 6u);
    EXPECT_EQ(wave[0], 0.5f);
    EXPECT_GT(wave[3], wave[4]);
    EXPECT_LT(wave[5], 0.001f);
}

TEST(Wave, ToPcmRoundsToSixteenBitsAndHoldsFullScale) {
    const PcmSound pcm = Filled({0.0f, 0.5f, -0.5f, 1.0f, 1.7f, -3.0f}).ToPcm("t");
    EXPECT_EQ(pcm.name, "t");
    EXPECT_EQ(pcm.sampleRate, 1000);
    // Halves round away from zero: 0.5 of 32767 is 16383.5 and becomes 16384. Values beyond full
    // scale are held at 32767 on both sides, so -32768 does not appear.
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, 32767, -32767}));
}

TEST(Wave, NormalisePeakScalesTheLoudestSampleAndLeavesSilenceAlone) {
    Wave wave = Filled({0.1f, -0.4f, 0.2f});
    // The peak goes by magnitude, so -0.4 sets the gain at 0.8 / 0.4 = 2. A silent wave has no
    // such gain, as it would mean dividing by zero.
    wave.NormalisePeak(0.8f);
    EXPECT_FLOAT_EQ(wave.Peak(), 0.8f);
    EXPECT_FLOAT_EQ(wave[0], 0.2f);
    Wave silent = Filled({0.0f, 0.0f});
    silent.NormalisePeak(0.8f);
    EXPECT_EQ(silent.Peak(), 0.0f);
}

TEST(Envelope, RisesFallsToSustainAndReleasesToSilence) {
    // Rises in 0.01 s, falls towards 0.5 and releases over 0.1 s. The second value is a time
    // constant, not a length: at 0.06 s, one constant after the top, the level is 0.5 + 0.5 / e,
    // about 0.68.
    const Envelope envelope{0.01, 0.05, 0.5f, 0.1};
    EXPECT_EQ(envelope.At(-0.1, 1.0), 0.0f);
    EXPECT_EQ(envelope.At(0.0, 1.0), 0.0f);
    EXPECT_NEAR(envelope.At(0.005, 1.0), 0.5f, 1e-5f);
    EXPECT_NEAR(envelope.At(0.01, 1.0), 1.0f, 1e-5f);
    EXPECT_NEAR(envelope.At(0.06, 1.0), 0.5f + 0.5f * std::exp(-1.0f), 1e-4f);
    EXPECT_NEAR(envelope.At(0.9, 1.0), 0.5f, 1e-4f);
    // Halfway through the release, half of the 0.5 sustain level is left.
    EXPECT_NEAR(envelope.At(1.05, 1.0), 0.25f, 1e-3f);
    EXPECT_EQ(envelope.At(1.1, 1.0), 0.0f);
    EXPECT_DOUBLE_EQ(envelope.Length(1.0), 1.1);
}

// The level a filter leaves of a steady sine, once it has settled.
double Passes(FilterKind kind, double cutoff, double frequency) {
    Biquad filter(kind, cutoff, 0.7071, soundSampleRate);
    double peak = 0.0;
    for (int i = 0; i < soundSampleRate; ++i) {
        const double t = static_cast<double>(i) / soundSampleRate;
        const float out = filter.Process(static_cast<float>(std::sin(2.0 * probe::pi * frequency * t)));
        // The first half second is left out, so the filter's response to the sudden start does not
        // count towards the peak.
        if (i > soundSampleRate / 2) {
            peak = std::max(peak, std::fabs(static_cast<double>(out)));
        }
    }
    return peak;
}

TEST(Biquad, PassesItsBandAndCutsTheRest) {
    struct Case {
        FilterKind kind;
        double frequency;
        double lo;
        double hi;
    };
    // With the cutoff at 1000 Hz and this Q, the lowpass leaves about 0.707 at the cutoff and
    // roughly 1/64 three octaves up. The bandpass falls half as steeply, to about 0.18, hence its
    // wider limit.
    const Case cases[] = {
        {FilterKind::Lowpass, 100.0, 0.95, 1.05}, {FilterKind::Lowpass, 1000.0, 0.68, 0.73},
        {FilterKind::Lowpass, 8000.0, 0.0, 0.03}, {FilterKind::Highpass, 8000.0, 0.95, 1.05},
        {FilterKind::Highpass, 100.0, 0.0, 0.03}, {FilterKind::Bandpass, 1000.0, 0.95, 1.05},
        {FilterKind::Bandpass, 8000.0, 0.0, 0.2},
    };
    for (const Case& c : cases) {
        const double passed = Passes(c.kind, 1000.0, c.frequency);
        EXPECT_GE(passed, c.lo) << static_cast<int>(c.kind) << " at " << c.frequency << " Hz passes " << passed;
        EXPECT_LE(passed, c.hi) << static_cast<int>(c.kind) << " at " << c.frequency << " Hz passes " << passed;
    }
}

TEST(Voices, ATonePlaysItsFrequencyForItsLength) {
    ToneDef tone;
    tone.frequency = 500.0;
    tone.held = 0.3;
    const PcmSound pcm = RenderTone(tone).ToPcm("tone");
    EXPECT_NEAR(pcm.Seconds(), 0.3 + tone.envelope.release, 1e-4);
    // The window keeps clear of the attack and the release, where the level is changing.
    EXPECT_NEAR(probe::StrongestFrequency(pcm, 100.0, 2000.0, 0.05, 0.25, 1.0), 500.0, 2.0);
    EXPECT_NEAR(probe::PeakLevel(pcm), 1.0, 0.01);
}

TEST(Voices, AGlideEndsAtItsEndFrequency) {
    ToneDef tone;
    tone.frequency = 400.0;
    tone.endFrequency = 800.0;
    tone.held = 1.0;
    const PcmSound pcm = RenderTone(tone).ToPcm("glide");
    EXPECT_NEAR(probe::StrongestFrequency(pcm, 300.0, 900.0, 0.0, 0.05), 400.0, 25.0);
    // A 50 ms window hears the middle of its stretch. A straight glide runs from 780 to 800 Hz
    // there, so 790 is expected rather than 800.
    EXPECT_NEAR(probe::StrongestFrequency(pcm, 300.0, 900.0, 0.95, 1.0), 790.0, 25.0);
}

TEST(Voices, APluckedStringIsInTuneAndDiesAway) {
    for (const double midi : {48.0, 60.0, 72.0, 84.0}) {
        PluckDef pluck;
        pluck.frequency = NoteFrequency(midi);
        pluck.seconds = 1.0;
        const PcmSound pcm = RenderPluck(pluck).ToPcm("pluck");
        // The search stays within 5 percent, just under a semitone, and moves in quarter-hertz
        // steps because 5 cents at the lowest note is less than 0.4 Hz.
        const double heard =
            probe::StrongestFrequency(pcm, pluck.frequency * 0.95, pluck.frequency * 1.05, 0.05, 0.7, 0.25);
        // Measured in cents, hundredths of a semitone, so the tolerance means the same at each
        // pitch.
        EXPECT_NEAR(1200.0 * std::log2(heard / pluck.frequency), 0.0, 5.0) << "note " << midi << " at " << heard;
        EXPECT_LT(probe::Rms(pcm, 0.9, 1.0), probe::Rms(pcm, 0.0, 0.1) / 4.0);
    }
    EXPECT_NEAR(NoteFrequency(69.0), 440.0, 1e-9);
    EXPECT_NEAR(NoteFrequency(60.0), 261.6256, 1e-3);
}

TEST(Reverb, ALoopRingsAtItsStartWithTheTailOfItsEnd) {
    // One click near the end of a loop: its reverberation comes round to the start.
    Wave wave = Wave::Silence(1.0);
    // The click sits near the end, so whatever is heard at the start can only have come round from
    // it.
    wave[wave.Size() - 2000] = 1.0f;
    const Wave looped = Reverb::Apply(wave, ReverbDef{}, true);
    const Wave once = Reverb::Apply(wave, ReverbDef{}, false);
    ASSERT_EQ(looped.Size(), wave.Size());
    const PcmSound loopedPcm = looped.ToPcm("l");
    const PcmSound oncePcm = once.ToPcm("o");
    EXPECT_GT(probe::Rms(loopedPcm, 0.0, 0.1), 1e-5);
    // Exactly zero: without looping, nothing may sound before the click.
    EXPECT_EQ(probe::Rms(oncePcm, 0.0, 0.1), 0.0);
}

TEST(Wav, HoldsAMonoSixteenBitHeaderAndTheSamples) {
    PcmSound sound;
    sound.name = "w";
    sound.sampleRate = 22050;
    sound.samples = {0, 1, -1, 32767, -32768};
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kite-wav-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(WriteWav(sound, file.string()));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument stop the line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks, so a failed assertion does not leave the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(bytes.size(), 44u + 10u);
    // Assembles the numbers byte by byte, low byte first as WAV stores them, whatever the byte
    // order of the machine.
    const auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    const auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36, plus five samples of two bytes.
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u) << "PCM";
    EXPECT_EQ(u16(22), 1u) << "mono";
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u) << "bytes per second";
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(40), 10u);
    EXPECT_EQ(u16(44 + 6), 32767u);
    // The fifth sample, -32768, read back as an unsigned number.
    EXPECT_EQ(u16(44 + 8), 0x8000u);
    EXPECT_FALSE(WriteWav(sound, "/nonexistent-dir/x.wav"));
}

}  // namespace
}  // namespace kite::content

/*
 * Synthesises the game's clips and measures them with the probe functions, so the expectations
 * concern loudness, pitch, length and silence rather than stored recordings. The fixture builds
 * the catalogue once, tests fetch clips from it by name as const references, and so can run in any
 * order. One table of rules serves twice: as the list of names the catalogue must hold and as the
 * limits for each clip. The tests after the fixture's own call the naming, ground and synthesis
 * functions directly and need no catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/sound/footstep_sounds.h"
#include "content/sound/ground_sound.h"
#include "content/sound/menu_music.h"
#include "content/sound/pcm_sound.h"
#include "content/sound/signal_sounds.h"
#include "content/sound/sound_catalogue.h"
#include "content/sound/sound_names.h"
#include "content/sound/sound_probe.h"

namespace kite::content {
namespace {

// The whole catalogue is synthesised once for every test of this file.
class SoundsTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test and the teardown once after its
    // last, so a reference from Named stays valid through a whole test.
    static void SetUpTestSuite() { all_ = std::make_unique<std::vector<PcmSound>>(AllSounds()); }
    static void TearDownTestSuite() { all_.reset(); }

    // Looks the clip up by exact name. A missing name fails the test but still returns the first
    // clip, so the caller has something valid to measure; further failures under the same trace
    // may then concern the wrong clip. The fallback needs a catalogue that is not empty.
    static const PcmSound& Named(const std::string& name) {
        for (const PcmSound& sound : *all_) {
            if (sound.name == name) {
                return sound;
            }
        }
        ADD_FAILURE() << "no sound \"" << name << "\"";
        return all_->front();
    }

    // Static because GoogleTest makes a new fixture object for each test; a plain member would
    // mean synthesising everything again each time.
    static inline std::unique_ptr<std::vector<PcmSound>> all_;
};

// What every clip must be, by its kind: a length, and the longest silence it may hold (the countdown's gaps
// between beeps are meant). A loop runs on into its start rather than ending.
struct ClipRule {
    // Must equal PcmSound::name exactly, since both the lookup and the catalogue comparison go by
    // it.
    std::string name;
    double minSeconds;
    double maxSeconds;
    // In seconds, counted in whole 5 ms windows: 0.01 admits two silent windows in a row and a
    // third fails.
    double maxSilence;
    // Set for a clip that runs on into its own start; it is then excused from ending near zero.
    bool loops = false;
};

// The fixed clips are listed by hand and the footsteps generated from the two counts, so a new
// ground or variant is expected in the catalogue without an edit here, while a new clip of another
// kind needs its own row.
std::vector<ClipRule> Rules() {
    std::vector<ClipRule> rules = {
        {std::string(sounds::countdown), 2.0, 2.5, 0.9},
        {std::string(sounds::startSignal), 0.6, 1.2, 0.01},
        {std::string(sounds::punch), 0.1, 0.3, 0.01},
        {std::string(sounds::finish), 1.5, 3.0, 0.05},
        {std::string(sounds::menuMusic), 15.0, 40.0, 0.01, true},
    };
    // The cast covers the grounds only as long as GroundSound's values run from zero without gaps.
    for (int g = 0; g < groundSoundCount; ++g) {
        for (int v = 0; v < footstepVariants; ++v) {
            rules.push_back({FootstepName(static_cast<GroundSound>(g), v), 0.1, 0.4, 0.03, false});
        }
    }
    return rules;
}

// Sets would hide a duplicate, so the result of insert is checked for each name first. Comparing
// the two sets afterwards catches both a clip that is missing and one that has no rule.
TEST_F(SoundsTest, TheCatalogueHoldsEveryClipOnceAtTheGameRate) {
    std::set<std::string> names;
    for (const PcmSound& sound : *all_) {
        EXPECT_EQ(sound.sampleRate, soundSampleRate) << sound.name;
        EXPECT_TRUE(names.insert(sound.name).second) << "twice: " << sound.name;
    }
    std::set<std::string> wanted;
    for (const ClipRule& rule : Rules()) {
        wanted.insert(rule.name);
    }
    EXPECT_EQ(names, wanted);
}

// The limits are shared by clips of very different character, so only length and silence come from
// the rule. The trace puts the clip's name on a failure.
TEST_F(SoundsTest, EveryClipHasItsLengthNoClippingAndNoDeadAir) {
    for (const ClipRule& rule : Rules()) {
        SCOPED_TRACE(rule.name);
        const PcmSound& sound = Named(rule.name);
        EXPECT_GE(sound.Seconds(), rule.minSeconds);
        EXPECT_LE(sound.Seconds(), rule.maxSeconds);
        // Nothing held at full scale, and headroom left below it.
        EXPECT_EQ(probe::FullScaleSamples(sound), 0);
        // Full scale is 1, so the peak must lie between about -12 dB and -0.9 dB.
        const double peak = probe::PeakLevel(sound);
        EXPECT_LE(peak, 0.9);
        EXPECT_GE(peak, 0.25) << "too quiet";
        // The allowed offset is about 65 steps of a 16-bit sample.
        EXPECT_NEAR(probe::Mean(sound), 0.0, 0.002) << "offset from zero";
        // The small allowance absorbs rounding, because the silence is a sum of many 0.005 s
        // steps.
        EXPECT_LE(probe::LongestSilence(sound), rule.maxSilence + 1e-9);
        // It sounds at once: no gap between the event and what is heard.
        EXPECT_GT(probe::Decibels(probe::Rms(sound, 0.0, 0.005)), -35.0);
        // The last sample is near zero, so the end does not click.
        if (!rule.loops) {
            // 330 of 32768 is about a hundredth of full scale, or -40 dB.
            EXPECT_LT(std::abs(static_cast<int>(sound.samples.back())), 330) << "ends on " << sound.samples.back();
        }
    }
}

// Beep i starts at i intervals. Its first 0.12 s must be loud and at the right pitch, and the
// stretch from 0.3 s to 0.9 s after its start must be silent.
TEST_F(SoundsTest, TheCountdownBeepsOncePerSecondThreeTimes) {
    const PcmSound& sound = Named(std::string(sounds::countdown));
    for (int i = 0; i < countdownBeeps; ++i) {
        SCOPED_TRACE(i);
        const double at = countdownBeepInterval * i;
        EXPECT_GT(probe::Decibels(probe::Rms(sound, at, at + 0.12)), -15.0);
        // After the last beep this window may reach past the end of the clip. IndexAt clamps to
        // the end and Rms gives 0 for an empty range, so a clip that stops early still passes.
        EXPECT_LT(probe::Rms(sound, at + 0.3, at + 0.9), probe::silenceLevel) << "a gap after each beep";
        // The scan moves in 2 Hz steps, but 0.12 s of sound separates frequencies only to about 8
        // Hz, hence the tolerance.
        EXPECT_NEAR(probe::StrongestFrequency(sound, 400.0, 3000.0, at, at + 0.12), countdownBeepHz, 8.0);
    }
}

TEST_F(SoundsTest, TheStartSignalIsLongerAndHigherThanACountdownBeep) {
    const PcmSound& signal = Named(std::string(sounds::startSignal));
    const PcmSound& countdown = Named(std::string(sounds::countdown));
    EXPECT_NEAR(probe::StrongestFrequency(signal, 400.0, 3000.0, 0.0, 0.5), startSignalHz, 8.0);
    // An empty range measures as silence, so this also fails if the clip has ended by 0.6 s.
    EXPECT_GT(probe::Decibels(probe::Rms(signal, 0.6, 0.75)), -15.0) << "still sounding at 0.6 s";
    EXPECT_LT(probe::Rms(countdown, 0.3, 0.75), probe::silenceLevel) << "a countdown beep is over by then";
}

TEST_F(SoundsTest, ThePunchIsAShortHighBeep) {
    const PcmSound& punch = Named(std::string(sounds::punch));
    // The 5 Hz step keeps the wide scan short; a tenth of a second resolves about 10 Hz anyway,
    // which is the tolerance.
    EXPECT_NEAR(probe::StrongestFrequency(punch, 1000.0, 6000.0, 0.0, 0.1, 5.0), punchBeepHz, 10.0);
    // The centroid weighs the whole clip, so strong low-frequency content would pull it down even
    // with the right strongest pitch.
    EXPECT_GT(probe::SpectralCentroid(punch), 2000.0);
}

TEST_F(SoundsTest, TheFinishChimeRisesAndRingsOut) {
    const PcmSound& finish = Named(std::string(sounds::finish));
    // The two windows pick out the opening note and the last one; a window spanning several notes
    // would report whichever is strongest.
    const double first = probe::StrongestFrequency(finish, 300.0, 3000.0, 0.01, 0.1);
    const double last = probe::StrongestFrequency(finish, 300.0, 3000.0, 0.36, 0.6);
    EXPECT_NEAR(first, 784.0, 10.0) << "starts on G";
    EXPECT_NEAR(last, 1568.0, 15.0) << "ends on the G an octave up";
    // It fades rather than stops: it ends far below the chord's peak, and is still ringing a second after it.
    const double ring = probe::Rms(finish, 0.4, 0.6);
    const double tail = probe::Rms(finish, finish.Seconds() - 0.2, finish.Seconds());
    // 20 dB down is a tenth of the amplitude.
    EXPECT_LT(probe::Decibels(tail), probe::Decibels(ring) - 20.0);
    EXPECT_GT(probe::Rms(finish, 1.5, 1.6), probe::silenceLevel);
}

TEST_F(SoundsTest, TheMenuMusicIsWholeBarsAndLoopsWithoutASeam) {
    const PcmSound& music = Named(std::string(sounds::menuMusic));
    const double barSeconds = 60.0 / menuMusicBeatsPerMinute * menuMusicBeatsPerBar;
    // Rounding is done once per bar and then multiplied, so the bars are equal in samples.
    // Rounding the whole length instead could differ by a few samples.
    const auto barSamples = static_cast<size_t>(std::lround(barSeconds * music.sampleRate));
    EXPECT_EQ(music.samples.size(), barSamples * menuMusicBars);

    // Across the loop point the wave moves no further in one sample than it does anywhere inside.
    int largestStep = 0;
    for (size_t i = 1; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    }
    // When the loop repeats, the first sample follows directly on the last, so this difference is
    // the step heard at the join.
    const int seam = std::abs(music.samples.front() - music.samples.back());
    EXPECT_LE(seam, largestStep) << "seam " << seam << ", largest step inside " << largestStep;
    // The reverberation already rings at the start, as it does at the end: the first and last 50 ms are alike.
    const double head = probe::Decibels(probe::Rms(music, 0.0, 0.05));
    const double end = probe::Decibels(probe::Rms(music, music.Seconds() - 0.05, music.Seconds()));
    // 12 dB is a factor of about four in amplitude, loose enough for different notes at the two
    // ends.
    EXPECT_NEAR(head, end, 12.0);
}

TEST_F(SoundsTest, TheMenuMusicKeepsAnEvenLevelWithoutDropouts) {
    const PcmSound& music = Named(std::string(sounds::menuMusic));
    const double whole = probe::Decibels(probe::Rms(music, 0.0, music.Seconds()));
    // Whole seconds only; a shorter remainder at the end is not measured. The 6 dB allowed is
    // about half or twice the overall level.
    for (double t = 0.0; t + 1.0 <= music.Seconds(); t += 1.0) {
        const double second = probe::Decibels(probe::Rms(music, t, t + 1.0));
        EXPECT_NEAR(second, whole, 6.0) << "second " << t;
    }
}

TEST_F(SoundsTest, TheMenuMusicIsInCMajor) {
    const PcmSound& music = Named(std::string(sounds::menuMusic));
    // Summed over the octaves from middle C up, in half-second pieces, the notes of the scale carry far more than
    // the ones outside it.
    const auto pitchClass = [&](int semitone) {
        double power = 0.0;
        for (int octave = 4; octave <= 6; ++octave) {
            // Semitones are counted from the A at 440 Hz, which is octave 4, semitone 9: 48 + 9 -
            // 57 = 0. Semitone 0 of octave 4 gives -9, or 261.6 Hz, middle C.
            const double frequency = 440.0 * std::pow(2.0, (12.0 * octave + semitone - 57.0) / 12.0);
            // Half a second resolves about 2 Hz, while the closest neighbours here, C and C sharp
            // at the bottom, lie some 15 Hz apart. Adding powers piece by piece keeps a note's
            // phase from cancelling between pieces.
            for (double t = 0.0; t + 0.5 <= music.Seconds(); t += 0.5) {
                power += probe::PowerAt(music, frequency, t, t + 0.5);
            }
        }
        return power;
    };
    double inScale = 0.0;
    double outside = 0.0;
    for (const int semitone : {0, 2, 4, 5, 7, 9, 11}) {
        inScale += pitchClass(semitone);
    }
    for (const int semitone : {1, 3, 6, 8, 10}) {
        outside += pitchClass(semitone);
    }
    // Twenty times the power is 13 dB, far more than seven notes against five would give by number
    // alone.
    EXPECT_GT(inScale, 20.0 * outside) << "in " << inScale << " out " << outside;
}

TEST_F(SoundsTest, FootstepsLandAtOnceAndDifferFromEachOther) {
    for (int g = 0; g < groundSoundCount; ++g) {
        std::set<std::vector<int16_t>> variants;
        for (int v = 0; v < footstepVariants; ++v) {
            const PcmSound& step = Named(FootstepName(static_cast<GroundSound>(g), v));
            SCOPED_TRACE(step.name);
            EXPECT_LT(probe::PeakTime(step), 0.08) << "the foot lands at the start";
            // Identical sample vectors collapse into one entry, so the size checked below falls
            // short if two variants of a ground are equal. Different grounds are not compared
            // here.
            variants.insert(step.samples);
        }
        EXPECT_EQ(variants.size(), static_cast<size_t>(footstepVariants));
    }
}

TEST_F(SoundsTest, EachGroundSoundsLikeItself) {
    // Centroid and length work together: path and marsh share a centroid range and differ in
    // length, while grass and forest floor share a length range and differ in centroid.
    struct Character {
        GroundSound ground;
        double minCentroid;
        double maxCentroid;
        double minSeconds;
        double maxSeconds;
    };
    // Grass swishes high; needles and leaves crackle in the middle; a path thuds and crunches briefly; a marsh
    // squelches low and long.
    const Character characters[] = {
        {GroundSound::OpenGrass, 3500.0, 6000.0, 0.12, 0.25},
        {GroundSound::ForestFloor, 1500.0, 3500.0, 0.12, 0.25},
        {GroundSound::Path, 300.0, 1200.0, 0.1, 0.18},
        {GroundSound::Marsh, 300.0, 1200.0, 0.25, 0.4},
    };
    for (const Character& c : characters) {
        for (int v = 0; v < footstepVariants; ++v) {
            const PcmSound& step = Named(FootstepName(c.ground, v));
            SCOPED_TRACE(step.name);
            const double centroid = probe::SpectralCentroid(step);
            EXPECT_GE(centroid, c.minCentroid);
            EXPECT_LE(centroid, c.maxCentroid);
            EXPECT_GE(step.Seconds(), c.minSeconds);
            EXPECT_LE(step.Seconds(), c.maxSeconds);
        }
    }
}

// Variants count from 0 in code and from 1 in names. Wrapping works downwards as well: -1 is the
// last variant, named 4, where a bare remainder in C++ would stay at -1.
TEST(FootstepNames, NameTheGroundAndTheVariantFromOneAndWrapRound) {
    EXPECT_EQ(FootstepName(GroundSound::ForestFloor, 0), "step_forest_floor_1");
    EXPECT_EQ(FootstepName(GroundSound::OpenGrass, 3), "step_open_grass_4");
    EXPECT_EQ(FootstepName(GroundSound::Marsh, footstepVariants), "step_marsh_1");
    EXPECT_EQ(FootstepName(GroundSound::Path, -1), "step_path_4");
    EXPECT_EQ(Footstep(GroundSound::Path, footstepVariants + 1).samples, Footstep(GroundSound::Path, 1).samples);
}

TEST(GroundSounds, EveryGroundClassHasTheSoundOfItsSurface) {
    const std::map<GroundClass, GroundSound> expected = {
        {GroundClass::OpenForest, GroundSound::ForestFloor},
        {GroundClass::SlowRun, GroundSound::ForestFloor},
        {GroundClass::Walk, GroundSound::ForestFloor},
        {GroundClass::Fight, GroundSound::ForestFloor},
        {GroundClass::OpenLand, GroundSound::OpenGrass},
        {GroundClass::RoughOpen, GroundSound::OpenGrass},
        {GroundClass::Marsh, GroundSound::Marsh},
        {GroundClass::Water, GroundSound::Marsh},
        {GroundClass::Path, GroundSound::Path},
        {GroundClass::Road, GroundSound::Path},
    };
    // Stops here if a ground class was added without an expectation, which the loop below could
    // not notice.
    ASSERT_EQ(expected.size(), static_cast<size_t>(groundClassCount));
    for (const auto& [ground, sound] : expected) {
        EXPECT_EQ(GroundSoundOf(ground), sound) << GroundClassName(ground);
    }
}

// Two separate calls must agree sample for sample, so noise in a sound has to repeat and no state
// may carry over from one call to the next.
TEST(Synthesis, GivesTheSameSamplesEveryTime) {
    EXPECT_EQ(FinishChime().samples, FinishChime().samples);
    EXPECT_EQ(Footstep(GroundSound::Marsh, 2).samples, Footstep(GroundSound::Marsh, 2).samples);
}

}  // namespace
}  // namespace kite::content

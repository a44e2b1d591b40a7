#include "content/sound/footstep_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/rng.h"
#include "content/sound/biquad.h"
#include "content/sound/sound_names.h"
#include "content/sound/voices.h"
#include "content/sound/wave.h"

namespace kite::content {

namespace {

constexpr float tailLevel = 0.0015f;

// A foot landing: a short low thud that drops in pitch, and the dull noise of the sole meeting the ground.
struct ImpactDef {
    double thumpHz = 90.0;
    float thumpGain = 0.5f;
    double thumpDecay = 0.03;
    double bodyHz = 500.0;
    float bodyGain = 0.6f;
    double bodyDecay = 0.025;
};

Wave Impact(const ImpactDef& def, uint64_t seed) {
    ToneDef thump;
    thump.frequency = def.thumpHz;
    thump.endFrequency = def.thumpHz * 0.6;
    thump.held = def.thumpDecay * 3.0;
    thump.envelope = Envelope{0.0015, def.thumpDecay, 0.0f, 0.03};
    thump.gain = def.thumpGain;
    Wave wave = RenderTone(thump);

    NoiseDef body;
    body.filter = FilterKind::Lowpass;
    body.frequency = def.bodyHz;
    body.q = 0.7;
    body.stages = 2;
    body.held = def.bodyDecay * 3.0;
    body.envelope = Envelope{0.002, def.bodyDecay, 0.0f, 0.03};
    body.seed = seed;
    // Two low-pass stages take much of the noise's level; this brings it back beside the thud.
    body.gain = def.bodyGain * 2.5f;
    wave.Mix(RenderNoise(body), 0.0);
    return wave;
}

// Many tiny cracks scattered over a span, thickest at its start: needles and twigs breaking, grit shifting.
struct GrainsDef {
    int count = 30;
    double start = 0.0;
    double spread = 0.15;
    double lowHz = 1500.0;
    double highHz = 6000.0;
    double q = 4.0;
    double length = 0.006;
    float gain = 0.3f;
};

void AddGrains(Wave& wave, const GrainsDef& def, base::Rng& rng) {
    for (int i = 0; i < def.count; ++i) {
        // Squaring the draw gathers the cracks near the start, where the weight comes down.
        const float draw = rng.NextFloat();
        const double at = def.start + def.spread * static_cast<double>(draw * draw);
        NoiseDef grain;
        grain.filter = FilterKind::Bandpass;
        grain.frequency = def.lowHz * std::pow(def.highHz / def.lowHz, static_cast<double>(rng.NextFloat()));
        grain.q = def.q;
        const double length = def.length * static_cast<double>(rng.Range(0.5f, 1.5f));
        grain.held = length;
        grain.envelope = Envelope{0.0004, length * 0.35, 0.0f, length * 0.5};
        grain.seed = rng.NextU64();
        // A band-pass of high Q keeps little of white noise; the factor brings a crack back to its gain.
        grain.gain =
            def.gain * rng.Range(0.3f, 1.0f) * static_cast<float>(std::sqrt(def.q)) * 2.0f * (1.0f - 0.6f * draw);
        wave.Mix(RenderNoise(grain), at);
    }
}

// Filtered noise with a rounded swell: leaves brushed, grass swished, water splashed.
Wave Swell(double frequency, double endFrequency, double q, double attack, double held, double release, float gain,
           uint64_t seed) {
    NoiseDef swell;
    swell.filter = FilterKind::Bandpass;
    swell.frequency = frequency;
    swell.endFrequency = endFrequency;
    swell.q = q;
    swell.stages = 2;
    swell.held = held;
    swell.envelope = Envelope{attack, 0.0, 1.0f, release};
    swell.seed = seed;
    swell.gain = gain * static_cast<float>(q) * 2.0f;
    return RenderNoise(swell);
}

// A rising blip: a small air bubble breaking at the surface.
Wave Bubble(double frequency, float gain) {
    ToneDef bubble;
    bubble.frequency = frequency;
    bubble.endFrequency = frequency * 1.7;
    bubble.held = 0.012;
    bubble.envelope = Envelope{0.001, 0.01, 0.0f, 0.02};
    bubble.gain = gain;
    return RenderTone(bubble);
}

// Varies one step from the next: a factor within ±spread.
double Jitter(base::Rng& rng, double spread) {
    return 1.0 + spread * static_cast<double>(rng.Range(-1.0f, 1.0f));
}

Wave ForestFloorStep(base::Rng& rng) {
    Wave wave = Impact(ImpactDef{85.0 * Jitter(rng, 0.1), 0.55f, 0.03, 550.0, 0.6f, 0.03}, rng.NextU64());
    // Leaves brushed at the heel, again as the foot rolls to the toe.
    const double roll = 0.07 * Jitter(rng, 0.15);
    wave.Mix(Swell(2200.0 * Jitter(rng, 0.15), 3000.0, 0.9, 0.006, 0.05, 0.08, 0.22f, rng.NextU64()), 0.0);
    wave.Mix(Swell(3200.0 * Jitter(rng, 0.15), 2600.0, 0.9, 0.01, 0.04, 0.08, 0.15f, rng.NextU64()), roll);
    AddGrains(wave, GrainsDef{rng.RangeInt(24, 36), 0.002, 0.17, 1400.0, 6500.0, 5.0, 0.006, 0.32f}, rng);
    // Now and then a twig snaps under the foot.
    if (rng.Chance(0.6f)) {
        AddGrains(
            wave,
            GrainsDef{1, 0.01 + 0.05 * static_cast<double>(rng.NextFloat()), 0.0, 1700.0, 2600.0, 9.0, 0.018, 0.9f},
            rng);
    }
    return wave;
}

Wave PathStep(base::Rng& rng) {
    // Firm ground: a harder heel, then the toe; grit crunching under both.
    Wave wave = Impact(ImpactDef{110.0 * Jitter(rng, 0.1), 0.8f, 0.022, 900.0, 0.85f, 0.02}, rng.NextU64());
    const double toe = 0.065 * Jitter(rng, 0.15);
    wave.Mix(Impact(ImpactDef{150.0 * Jitter(rng, 0.1), 0.35f, 0.015, 1100.0, 0.5f, 0.015}, rng.NextU64()), toe);
    // Small speakers lose the thud; the crunch is what they carry of a step on a path.
    AddGrains(wave, GrainsDef{rng.RangeInt(40, 56), 0.001, 0.05, 2000.0, 7000.0, 2.5, 0.003, 0.34f}, rng);
    AddGrains(wave, GrainsDef{rng.RangeInt(24, 36), toe, 0.05, 2000.0, 7000.0, 2.5, 0.003, 0.25f}, rng);
    return wave;
}

Wave MarshStep(base::Rng& rng) {
    Wave wave = Impact(ImpactDef{60.0 * Jitter(rng, 0.1), 0.5f, 0.045, 320.0, 0.5f, 0.05}, rng.NextU64());
    // The squelch: water pressed out of the moss rises in pitch, then the foot is sucked free and it falls.
    wave.Mix(Swell(330.0 * Jitter(rng, 0.1), 1000.0, 2.5, 0.02, 0.1, 0.08, 0.45f, rng.NextU64()), 0.005);
    const double pull = 0.15 * Jitter(rng, 0.15);
    wave.Mix(Swell(900.0 * Jitter(rng, 0.1), 300.0, 2.5, 0.015, 0.06, 0.08, 0.35f, rng.NextU64()), pull);
    wave.Mix(Swell(1800.0, 1400.0, 0.8, 0.004, 0.03, 0.07, 0.12f, rng.NextU64()), 0.0);
    // The gurgle of water closing over the print: a cluster of small bubbles.
    const int bubbles = rng.RangeInt(8, 14);
    for (int i = 0; i < bubbles; ++i) {
        const float at = rng.Range(0.02f, 0.26f);
        wave.Mix(Bubble(static_cast<double>(rng.Range(250.0f, 1200.0f)), rng.Range(0.08f, 0.22f)),
                 static_cast<double>(at));
    }
    return wave;
}

Wave OpenGrassStep(base::Rng& rng) {
    Wave wave = Impact(ImpactDef{90.0 * Jitter(rng, 0.1), 0.35f, 0.025, 450.0, 0.4f, 0.025}, rng.NextU64());
    // Stalks swishing against the shoe and springing back.
    wave.Mix(Swell(3000.0 * Jitter(rng, 0.1), 5200.0, 1.1, 0.03, 0.07, 0.1, 0.4f, rng.NextU64()), 0.0);
    wave.Mix(Swell(6500.0, 7000.0, 0.8, 0.02, 0.05, 0.08, 0.12f, rng.NextU64()), 0.02);
    AddGrains(wave, GrainsDef{rng.RangeInt(8, 14), 0.01, 0.12, 3000.0, 7000.0, 3.0, 0.008, 0.12f}, rng);
    return wave;
}

// Loudest sample by ground: a step on grass is softer than one on a path.
float StepPeak(GroundSound ground) {
    switch (ground) {
        case GroundSound::ForestFloor:
            return 0.45f;
        case GroundSound::Path:
            return 0.5f;
        case GroundSound::Marsh:
            return 0.45f;
        case GroundSound::OpenGrass:
            return 0.35f;
    }
    return 0.45f;
}

}  // namespace

std::string FootstepName(GroundSound ground, int variant) {
    const int wrapped = ((variant % footstepVariants) + footstepVariants) % footstepVariants;
    return std::string(sounds::footstepPrefix) + std::string(GroundSoundName(ground)) + "_" +
           std::to_string(wrapped + 1);
}

PcmSound Footstep(GroundSound ground, int variant) {
    const int wrapped = ((variant % footstepVariants) + footstepVariants) % footstepVariants;
    base::Rng rng(0x57e9u + static_cast<uint64_t>(ground) * 131u + static_cast<uint64_t>(wrapped) * 7919u);
    Wave wave;
    switch (ground) {
        case GroundSound::ForestFloor:
            wave = ForestFloorStep(rng);
            break;
        case GroundSound::Path:
            wave = PathStep(rng);
            break;
        case GroundSound::Marsh:
            wave = MarshStep(rng);
            break;
        case GroundSound::OpenGrass:
            wave = OpenGrassStep(rng);
            break;
    }
    // The thuds leave a little offset behind; a gentle high-pass takes it out below anything audible.
    Biquad dcBlock(FilterKind::Highpass, 30.0, 0.7, wave.SampleRate());
    for (size_t i = 0; i < wave.Size(); ++i) {
        wave[i] = dcBlock.Process(wave[i]);
    }
    wave.NormalisePeak(StepPeak(ground));
    wave.TrimTail(tailLevel, 0.02);
    return wave.ToPcm(FootstepName(ground, wrapped));
}

}  // namespace kite::content

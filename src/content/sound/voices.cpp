#include "content/sound/voices.h"

#include <algorithm>
#include <cmath>

#include "base/rng.h"

namespace kite::content {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;

double CentsRatio(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// The frequency factor t seconds into a glide of the given length from 1 to endRatio.
double Glide(double endRatio, double t, double length) {
    if (endRatio <= 0.0 || length <= 0.0) {
        return 1.0;
    }
    return std::pow(endRatio, std::clamp(t / length, 0.0, 1.0));
}

// One cycle of a sine, looked up with linear interpolation: far cheaper than std::sin for the many oscillators of a
// chord, and its error (about 3e-7 of full scale) is a hundred times under the step of 16 bits.
class SineTable final {
public:
    static constexpr size_t size = 4096;

    SineTable() : values_(size + 1) {
        for (size_t i = 0; i <= size; ++i) {
            values_[i] = std::sin(twoPi * static_cast<double>(i) / static_cast<double>(size));
        }
    }

    // Phase in cycles, 0 to 1.
    double At(double cycles) const {
        const double position = cycles * static_cast<double>(size);
        const auto index = std::min(static_cast<size_t>(position), size - 1);
        const double fraction = position - static_cast<double>(index);
        return values_[index] + (values_[index + 1] - values_[index]) * fraction;
    }

private:
    std::vector<double> values_;
};

// Pitch glides and vibrato change slowly; working them out every few samples is smooth to the ear.
constexpr size_t pitchEvery = 16;

}  // namespace

double NoteFrequency(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

Wave RenderTone(const ToneDef& def, int sampleRate) {
    const double length = def.envelope.Length(def.held);
    Wave wave = Wave::Silence(length, sampleRate);
    const double rate = static_cast<double>(sampleRate);
    const double nyquistGuard = rate * 0.45;
    const double endRatio = def.endFrequency > 0.0 ? def.endFrequency / def.frequency : 0.0;

    // One oscillator per partial and detuning, all stepped together sample by sample; phases count in cycles.
    struct Oscillator {
        double step = 0.0;
        double phase = 0.0;
        double level = 1.0;
        double fall = 1.0;
    };
    std::vector<Oscillator> oscillators;
    const std::vector<double> detunes =
        def.detuneCents > 0.0 ? std::vector<double>{-def.detuneCents, def.detuneCents} : std::vector<double>{0.0};
    for (const Partial& partial : def.partials) {
        for (const double detune : detunes) {
            const double frequency = def.frequency * partial.ratio * CentsRatio(detune);
            if (frequency * std::max(1.0, endRatio) >= nyquistGuard) {
                continue;
            }
            Oscillator oscillator;
            oscillator.step = frequency / rate;
            oscillator.level = static_cast<double>(partial.gain) / static_cast<double>(detunes.size());
            oscillator.fall = partial.decay > 0.0 ? std::exp(-1.0 / (partial.decay * rate)) : 1.0;
            oscillators.push_back(oscillator);
        }
    }

    const SineTable sine;
    double factor = 1.0;
    for (size_t i = 0; i < wave.Size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % pitchEvery == 0) {
            factor = Glide(endRatio, t, length);
            if (def.vibratoHz > 0.0) {
                factor *= CentsRatio(def.vibratoCents * std::sin(twoPi * def.vibratoHz * t));
            }
        }
        const double level = static_cast<double>(def.envelope.At(t, def.held) * def.gain);
        double sum = 0.0;
        for (Oscillator& oscillator : oscillators) {
            sum += sine.At(oscillator.phase) * oscillator.level;
            oscillator.level *= oscillator.fall;
            oscillator.phase += oscillator.step * factor;
            if (oscillator.phase >= 1.0) {
                oscillator.phase -= 1.0;
            }
        }
        wave[i] = static_cast<float>(sum * level);
    }
    return wave;
}

Wave RenderNoise(const NoiseDef& def, int sampleRate) {
    const double length = def.envelope.Length(def.held);
    Wave wave = Wave::Silence(length, sampleRate);
    const double rate = static_cast<double>(sampleRate);
    const double endRatio = def.endFrequency > 0.0 ? def.endFrequency / def.frequency : 0.0;
    std::vector<Biquad> filters(static_cast<size_t>(std::max(def.stages, 1)),
                                Biquad(def.filter, def.frequency, def.q, sampleRate));
    base::Rng rng(def.seed);
    // Retuning every few samples is smooth to the ear and far cheaper than every sample.
    constexpr size_t retuneEvery = 32;
    for (size_t i = 0; i < wave.Size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (endRatio > 0.0 && i % retuneEvery == 0) {
            for (Biquad& filter : filters) {
                filter.Tune(def.frequency * Glide(endRatio, t, length), def.q);
            }
        }
        float sample = rng.Range(-1.0f, 1.0f);
        for (Biquad& filter : filters) {
            sample = filter.Process(sample);
        }
        wave[i] = sample * def.envelope.At(t, def.held) * def.gain;
    }
    return wave;
}

Wave RenderPluck(const PluckDef& def, int sampleRate) {
    Wave wave = Wave::Silence(def.seconds, sampleRate);
    const double rate = static_cast<double>(sampleRate);
    // The loop delays by its line, half a sample or less in the damping filter and a fraction in the tuning
    // all-pass; together they make one period of the string.
    const double period = rate / std::max(def.frequency, 20.0);
    const double damping = 0.5 * (1.0 - 0.8 * static_cast<double>(std::clamp(def.brightness, 0.0f, 1.0f)));
    const double rest = period - damping;
    auto lineLength = static_cast<size_t>(std::floor(rest - 0.1));
    lineLength = std::max<size_t>(lineLength, 2);
    const double fraction = rest - static_cast<double>(lineLength);
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    const double feedback = std::pow(10.0, -3.0 / (std::max(def.ringSeconds, 0.01) * def.frequency));

    // The pluck: noise, softened for a dull string, with its average taken out so the string does not thump.
    std::vector<double> line(lineLength, 0.0);
    base::Rng rng(def.seed);
    double smooth = 0.0;
    double mean = 0.0;
    for (double& value : line) {
        smooth += (static_cast<double>(rng.Range(-1.0f, 1.0f)) - smooth) * (0.3 + 0.7 * def.brightness);
        value = smooth;
        mean += smooth;
    }
    mean /= static_cast<double>(lineLength);
    for (double& value : line) {
        value -= mean;
    }

    size_t at = 0;
    double previous = 0.0;
    double allpassIn = 0.0;
    double allpassOut = 0.0;
    const size_t fadeFrom = wave.Size() > wave.IndexAt(0.03) ? wave.Size() - wave.IndexAt(0.03) : 0;
    for (size_t i = 0; i < wave.Size(); ++i) {
        const double out = line[at];
        const double damped = (1.0 - damping) * out + damping * previous;
        previous = out;
        const double tuned = allpass * damped + allpassIn - allpass * allpassOut;
        allpassIn = damped;
        allpassOut = tuned;
        line[at] = tuned * feedback;
        at = at + 1 == lineLength ? 0 : at + 1;
        float level = def.gain;
        if (i >= fadeFrom) {
            const double x = static_cast<double>(wave.Size() - i) / static_cast<double>(wave.Size() - fadeFrom);
            level *= static_cast<float>(0.5 - 0.5 * std::cos(pi * x));
        }
        wave[i] = static_cast<float>(out) * level;
    }
    // The first sample of a pluck jumps straight to the noise; a few samples of ramp keep it from clicking.
    const size_t ramp = std::min<size_t>(wave.IndexAt(0.002), wave.Size());
    for (size_t i = 0; i < ramp; ++i) {
        wave[i] *= static_cast<float>(i) / static_cast<float>(ramp);
    }
    return wave;
}

}  // namespace kite::content

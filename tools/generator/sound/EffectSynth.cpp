/*
 * Builds two one-shot effects as float samples and converts them at the end. Each method seeds its
 * own Rng, so changing one effect leaves the noise of the other alone. Decaying layers of tone and
 * noise are summed first, then ApplyEdges brings both ends to zero, and Pcm::Normalised receives
 * the result with the effect's peak.
 */
#include "EffectSynth.hpp"

#include "Filter.hpp"
#include "Pcm.hpp"
#include "Rng.hpp"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kShotSeconds = 0.2f;
constexpr float kBreakSeconds = 0.5f;
// Effects peak well below full scale: they play over the music.
constexpr float kShotPeak = 0.5f;
constexpr float kBreakPeak = 0.62f;

} // namespace

EffectSynth::EffectSynth(unsigned sampleRate)
    : rate(static_cast<float>(sampleRate))
{
}

void EffectSynth::ApplyEdges(std::vector<float>& samples, float fadeIn, float fadeOut) const
{
    // Fade lengths are cut to whole frames: 0.002 s at 44100 Hz is 88. A length of 0 skips its
    // loop, so nothing is divided by zero, and in a buffer shorter than the fades the two simply
    // multiply.
    const auto in = static_cast<std::size_t>(fadeIn * rate);
    const auto out = static_cast<std::size_t>(fadeOut * rate);
    for (std::size_t i = 0; i < in && i < samples.size(); ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out && i < samples.size(); ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::vector<sf::Int16> EffectSynth::Shot() const
{
    Rng rng(0x5A4B'0501);
    std::vector<float> samples(static_cast<std::size_t>(kShotSeconds * rate));
    Filter soften(Filter::Mode::LowPass, rate);
    soften.Set(6500.0f, 0.6f);
    Filter snap(Filter::Mode::HighPass, rate);
    snap.Set(3000.0f, 0.7f);

    float phase = 0.0f;
    float subPhase = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // A fast exponential fall in pitch is what makes a laser "pew".
        const float frequency = 260.0f + 1500.0f * std::exp(-t / 0.045f);
        // Summing the step per frame keeps the wave continuous while the pitch falls from 1760 Hz
        // towards 260 Hz; at 0.045 s it is about 812 Hz.
        phase += frequency / rate;
        phase -= std::floor(phase);
        // The octave below needs its own phase. Half of the wrapped main phase would jump from 0.5
        // to 0 at each wrap and click.
        subPhase += 0.5f * frequency / rate;
        subPhase -= std::floor(subPhase);
        // The tanh flattens the sine's peaks, tanh(2.5) being about 0.99, which adds the harmonics
        // that make it buzz.
        const float buzz = std::tanh(2.5f * std::sin(kTwoPi * phase));
        const float body = std::sin(kTwoPi * subPhase);
        const float click = snap.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / 0.006f);
        const float envelope = std::exp(-t / 0.06f);
        // The click stays outside the envelope because it has its own, ten times shorter decay.
        samples[i] = soften.Process((0.6f * buzz + 0.35f * body) * envelope + 0.35f * click);
    }
    ApplyEdges(samples, 0.002f, 0.015f);
    return Pcm::Normalised(samples, kShotPeak);
}

std::vector<sf::Int16> EffectSynth::RockBreak() const
{
    Rng rng(0x5A4B'0502);
    std::vector<float> samples(static_cast<std::size_t>(kBreakSeconds * rate));

    // A low thump: a sine dropping from ~135 Hz to ~45 Hz.
    float phase = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // No wrap is needed here: the phase only reaches about 26 cycles in the half second.
        phase += (45.0f + 90.0f * std::exp(-t / 0.04f)) / rate;
        samples[i] += 0.9f * std::sin(kTwoPi * phase) * std::exp(-t / 0.12f);
    }

    // The main crunch: band-passed noise, plus a darker rumble that lasts longer.
    Filter crunch(Filter::Mode::BandPass, rate);
    crunch.Set(900.0f, 1.2f);
    Filter rumble(Filter::Mode::LowPass, rate);
    rumble.Set(320.0f, 0.7f);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // One noise value feeds both filters, so crunch and rumble are two bands of the same
        // burst.
        const float noise = rng.Range(-1.0f, 1.0f);
        samples[i] += 1.4f * crunch.Process(noise) * std::exp(-t / 0.07f);
        samples[i] += 0.8f * rumble.Process(noise) * std::exp(-t / 0.2f);
    }

    // Crackle: short grains of bright noise, crowded at the start and thinning
    // out, like fragments scattering.
    for (int grain = 0; grain < 34; ++grain)
    {
        const float u = rng.Unit();
        // Squaring crowds the grains forward: u = 0.5 starts at 0.08 s, so about half of them
        // begin in the first quarter of the 0.33 s.
        const float start = 0.33f * u * u;
        const float length = rng.Range(0.006f, 0.025f);
        const float loudness = rng.Range(0.3f, 1.0f) * std::exp(-start / 0.15f);
        Filter tone(Filter::Mode::BandPass, rate);
        tone.Set(rng.Range(1200.0f, 4200.0f), 2.0f);
        const auto first = static_cast<std::size_t>(start * rate);
        const auto count = static_cast<std::size_t>(length * rate);
        for (std::size_t j = 0; j < count && first + j < samples.size(); ++j)
        {
            const float t = static_cast<float>(j) / rate;
            // The decay scales with the grain, so short and long ones alike are down to about 4%
            // at their end.
            samples[first + j] += 1.6f * loudness * tone.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / (length * 0.3f));
        }
    }

    // A little saturation roughens the crunch.
    for (float& s : samples)
        s = std::tanh(1.3f * s);
    ApplyEdges(samples, 0.001f, 0.03f);
    return Pcm::Normalised(samples, kBreakPeak);
}

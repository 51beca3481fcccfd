/*
 * Renders notes and drum hits frame by frame into four loop-long stereo buses. The pitched parts
 * step a phase counted in cycles, the noise parts draw from the shared rng, and most of it passes
 * through a Filter and an envelope before being added to the bus at start + i, so overlapping
 * sounds sum. Kick also lowers the shared duck curve, which is not applied to the buses here but
 * handed out through Ducking. Because Pad and the drums share one rng, adding or reordering calls
 * changes the noise and phases of later ones.
 */
#include "Band.hpp"

#include "Filter.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;

float Frequency(float midiNote)
{
    // Note 69 is 440 Hz and 12 notes double it. Fractions are allowed, which is how detune and
    // vibrato get in: 68.92, eight cents flat, gives about 438 Hz.
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// Removes the step of a naive saw or square at its wrap (PolyBLEP), which keeps
// the bright oscillators from aliasing.
float PolyBlep(float t, float dt)
{
    // The phase t must lie in 0..1 and dt is the phase step per frame. Only the frame on either
    // side of the wrap is corrected: the result climbs from 0 to 1 just before it, jumps to -1 at
    // t = 0 and is back at 0 when t reaches dt.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Saw(float phase, float dt)
{
    // The saw falls by 2 at the wrap, so the correction is subtracted: at phase 0 the naive -1
    // becomes 0, the middle of the step.
    return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
}

float Pulse(float phase, float dt, float width)
{
    float value = phase < width ? 1.0f : -1.0f;
    value += PolyBlep(phase, dt);
    // Shifts the phase so that the falling edge at `width` lands on 0, where PolyBlep expects a
    // wrap. With width 0.3, phase 0.5 becomes 1.2 and then 0.2. The rising edge adds its
    // correction, the falling edge subtracts it.
    float shifted = phase + 1.0f - width;
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    // A narrow pulse sits off centre; take its average out so it adds no DC.
    return value - (2.0f * width - 1.0f);
}

void Advance(float& phase, float dt)
{
    phase += dt;
    // Keeps the phase in the range PolyBlep needs, and small enough that a float does not lose
    // precision over a long note.
    phase -= std::floor(phase);
}

} // namespace

// The duck curve starts at 1, no ducking, because each kick multiplies into it.
Band::Band(float sampleRate, std::size_t loopFrames)
    : rate(sampleRate)
    , pads(loopFrames)
    , bass(loopFrames)
    , leads(loopFrames)
    , drums(loopFrames)
    , duck(loopFrames, 1.0f)
{
}

void Band::Pad(long long start, long long length, int note, float gain)
{
    const float release = 1.4f;
    const float attack = 0.45f;
    const auto total = length + static_cast<long long>(release * rate);
    const float cents[] = {-8.0f, 0.0f, 7.0f};
    const float pans[] = {0.15f, 0.5f, 0.85f};
    // Random starting phases keep the three voices from lining up at the first frame and give
    // repeated notes a slightly different blend.
    float phases[] = {rng.Unit(), rng.Unit(), rng.Unit()};
    float steps[3] = {};
    for (int v = 0; v < 3; ++v)
        steps[v] = Frequency(static_cast<float>(note) + cents[v] / 100.0f) / rate;
    Filter left(Filter::Mode::LowPass, rate);
    Filter right(Filter::Mode::LowPass, rate);
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // New coefficients cost a tangent, so they are refreshed only every 64 frames. Frame 0 is
        // included, which replaces the filter's default cutoff before the first sample.
        if (i % 64 == 0)
        {
            // The filter opens as the note swells.
            const float cutoff = 500.0f + 1300.0f * std::min(1.0f, t / 1.2f);
            left.Set(cutoff, 0.8f);
            right.Set(cutoff, 0.8f);
        }
        float l = 0.0f;
        float r = 0.0f;
        for (int v = 0; v < 3; ++v)
        {
            const float s = Saw(phases[v], steps[v]);
            Advance(phases[v], steps[v]);
            // The outer voices lean to opposite sides, 0.85 against 0.15, and the weights add up
            // to 1.5 on each side, so the pad is wide but balanced.
            l += s * (1.0f - pans[v]);
            r += s * pans[v];
        }
        const float env = Envelope(i, length, attack, release, total);
        pads.Add(start + i, left.Process(l) * env * gain, right.Process(r) * env * gain);
    }
}

void Band::Bass(long long start, long long length, int note, float gain)
{
    const float release = 0.05f;
    const auto total = length + static_cast<long long>(release * rate);
    const float dt = Frequency(static_cast<float>(note)) / rate;
    float phase = 0.0f;
    Filter tone(Filter::Mode::LowPass, rate);
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // The cutoff drops from 1670 Hz towards 170 Hz, passing about 722 Hz after 0.08 s, so each
        // note starts bright and turns dull.
        if (i % 32 == 0)
            tone.Set(170.0f + 1500.0f * std::exp(-t / 0.08f), 1.1f);
        const float raw = 0.6f * Saw(phase, dt) + 0.4f * Pulse(phase, dt, 0.5f);
        // The sine shares the oscillators' phase, so it stays locked to them. It bypasses the
        // filter and keeps its weight once the cutoff has fallen.
        const float sub = std::sin(kTwoPi * phase);
        Advance(phase, dt);
        const float body = 0.75f + 0.25f * std::exp(-t / 0.15f);
        const float env = Envelope(i, length, 0.004f, release, total) * body;
        const float s = (0.7f * tone.Process(raw) + 0.6f * sub) * env * gain;
        bass.Add(start + i, s, s);
    }
}

void Band::Pluck(long long start, int note, float gain, float pan)
{
    const auto total = static_cast<long long>(0.55f * rate);
    const float dt = Frequency(static_cast<float>(note)) / rate;
    float phase = 0.0f;
    Filter tone(Filter::Mode::LowPass, rate);
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        if (i % 32 == 0)
            tone.Set(900.0f + 4200.0f * std::exp(-t / 0.07f), 1.0f);
        const float s = tone.Process(Pulse(phase, dt, 0.3f));
        Advance(phase, dt);
        // After 0.55 s the decay is still at about 4%, so Edge has to take the last 20 ms down to
        // zero.
        const float env = std::exp(-t / 0.17f) * Edge(i, total, 0.003f, 0.02f) * gain;
        leads.Add(start + i, s * env * (1.0f - pan), s * env * pan);
    }
}

void Band::Lead(long long start, long long length, int note, float gain)
{
    const float release = 0.12f;
    const auto total = length + static_cast<long long>(release * rate);
    float phaseA = 0.0f;
    float phaseB = 0.5f;
    float vibrato = 0.0f;
    Filter tone(Filter::Mode::LowPass, rate);
    tone.Set(2600.0f, 0.8f);
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // Vibrato eases in after the note has settled.
        const float depth = 0.15f * std::min(1.0f, std::max(0.0f, (t - 0.12f) / 0.25f));
        Advance(vibrato, 5.5f / rate);
        // Depth is in semitones: none until 0.12 s, 0.075 at 0.245 s and the full 0.15 from 0.37
        // s. As the pitch moves, both phase steps are worked out afresh for each frame.
        const float pitch = static_cast<float>(note) + depth * std::sin(kTwoPi * vibrato);
        const float dtA = Frequency(pitch) / rate;
        const float dtB = Frequency(pitch + 0.05f) / rate;
        const float raw = 0.55f * Saw(phaseA, dtA) + 0.45f * Pulse(phaseB, dtB, 0.5f);
        Advance(phaseA, dtA);
        Advance(phaseB, dtB);
        const float env = Envelope(i, length, 0.012f, release, total) * (0.85f + 0.15f * std::exp(-t / 0.1f));
        const float s = tone.Process(raw) * env * gain;
        leads.Add(start + i, s * 0.55f, s * 0.45f);
    }
}

void Band::Kick(long long start, float gain)
{
    const auto total = static_cast<long long>(0.42f * rate);
    float phase = 0.0f;
    Filter click(Filter::Mode::LowPass, rate);
    click.Set(3000.0f, 0.7f);
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // The pitch falls from 158 Hz towards 48 Hz, so the phase is accumulated; multiplying the
        // current frequency by t would give a wrong pitch during the sweep.
        Advance(phase, (48.0f + 110.0f * std::exp(-t / 0.035f)) / rate);
        const float body = std::sin(kTwoPi * phase) * std::exp(-t / 0.22f);
        const float snap = click.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / 0.004f) * 0.4f;
        const float s = (body + snap) * Edge(i, total, 0.001f, 0.02f) * gain;
        drums.Add(start + i, s, s);
    }
    // Everything else ducks under the kick for a moment: the gentle pump of
    // dance music, which also keeps the low end clean.
    const auto duckFrames = static_cast<long long>(0.3f * rate);
    // The dip takes 5 ms to open, so the gain change itself does not click, and it ignores `gain`:
    // a soft kick ducks as deeply as a loud one.
    for (long long i = 0; i < duckFrames; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        const float amount = 0.35f * std::min(1.0f, t / 0.005f) * std::exp(-t / 0.09f);
        // A dip that runs past the loop's end carries on at its beginning. `start` must not be
        // negative, since the remainder would be negative too and index outside the curve.
        auto index = (start + i) % static_cast<long long>(duck.size());
        // Multiplying lets overlapping kicks deepen the dip without the gain ever reaching zero.
        duck[static_cast<std::size_t>(index)] *= 1.0f - amount;
    }
}

void Band::Snare(long long start, float gain)
{
    const auto total = static_cast<long long>(0.35f * rate);
    Filter noise(Filter::Mode::BandPass, rate);
    noise.Set(1900.0f, 0.9f);
    float phase = 0.0f;
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        // Three quick bursts before the main decay give a hand-clap edge.
        float burst = std::exp(-t / 0.14f);
        // Taking the maximum, not the sum, caps the envelope at 1. At 9 ms the main decay is at
        // about 0.94 and the second burst lifts it back to 1.
        for (const float at : {0.0f, 0.009f, 0.018f})
            if (t >= at)
                burst = std::max(burst, std::exp(-(t - at) / 0.006f));
        Advance(phase, 185.0f / rate);
        const float tone = std::sin(kTwoPi * phase) * std::exp(-t / 0.05f) * 0.4f;
        const float s = (noise.Process(rng.Range(-1.0f, 1.0f)) * 2.2f * burst + tone) * Edge(i, total, 0.0005f, 0.02f) * gain;
        drums.Add(start + i, s * 0.95f, s);
    }
}

void Band::Hat(long long start, float decay, float gain)
{
    // Six time constants bring the decay down to about 0.25% before the cut; a decay of 0.05 s
    // renders 0.3 s.
    const auto total = static_cast<long long>(decay * 6.0f * rate);
    Filter noise(Filter::Mode::HighPass, rate);
    noise.Set(7500.0f, 0.7f);
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        const float s = noise.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / decay) * Edge(i, total, 0.0005f, 0.01f) * gain;
        drums.Add(start + i, s * 0.8f, s);
    }
}

void Band::Crash(long long start, float gain)
{
    const auto total = static_cast<long long>(2.2f * rate);
    Filter left(Filter::Mode::HighPass, rate);
    Filter right(Filter::Mode::HighPass, rate);
    left.Set(4500.0f, 0.6f);
    right.Set(4500.0f, 0.6f);
    for (long long i = 0; i < total; ++i)
    {
        const float t = static_cast<float>(i) / rate;
        const float env = std::exp(-t / 0.55f) * Edge(i, total, 0.001f, 0.05f) * gain;
        // Each side gets its own noise and its own filter, so the channels are unrelated and the
        // crash sounds wide.
        drums.Add(start + i, left.Process(rng.Range(-1.0f, 1.0f)) * env, right.Process(rng.Range(-1.0f, 1.0f)) * env);
    }
}

// Linear fade-in and fade-out at the ends of a sound of `total` frames.
float Band::Edge(long long i, long long total, float fadeIn, float fadeOut) const
{
    // Frame 0 gets gain 0. At 44100 Hz a fade-in of 0.001 s spans 44.1 frames, so frame 22 is at
    // about half. Both fade times must be above zero.
    const float in = std::min(1.0f, static_cast<float>(i) / (fadeIn * rate));
    const float out = std::min(1.0f, static_cast<float>(total - i) / (fadeOut * rate));
    return std::max(0.0f, std::min(in, out));
}

// Attack to full, hold while the note is held, then an exponential release
// that is pulled the last bit of the way to zero.
float Band::Envelope(long long i, long long held, float attack, float release, long long total) const
{
    const float t = static_cast<float>(i) / rate;
    float level = std::min(1.0f, t / attack);
    // Smoothstep rounds both ends of the attack: 0.25 becomes about 0.16, while 0.5 stays 0.5.
    level = level * level * (3.0f - 2.0f * level);
    if (i >= held)
    {
        const float since = static_cast<float>(i - held) / rate;
        // After `release` seconds this is exp(-4), about 2%, and the 10 ms ramp below removes the
        // rest. It scales the attack level instead of replacing it, so a note let go during its
        // attack does not jump.
        level *= std::exp(-since * 4.0f / release);
    }
    return level * std::min(1.0f, static_cast<float>(total - i) / (0.01f * rate));
}

LoopBuffer& Band::PadBus()
{
    return pads;
}

LoopBuffer& Band::BassBus()
{
    return bass;
}

LoopBuffer& Band::LeadBus()
{
    return leads;
}

LoopBuffer& Band::DrumBus()
{
    return drums;
}

const std::vector<float>& Band::Ducking() const
{
    return duck;
}

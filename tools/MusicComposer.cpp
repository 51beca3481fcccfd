/*
 * Synthesises a looping piece of music from code alone and returns it as 16-bit stereo samples.
 * Compose walks through the bars, picks a chord by section and position, and has Band render pads,
 * bass, plucks, lead and drums into separate loop buffers. The order after that matters: the echo
 * goes onto the leads first, the reverb takes its input before ducking, and the ducking gains
 * touch pads, bass and leads but not the drums. Note positions are whole frames derived from one
 * step length, while envelopes and fades are given in seconds.
 */
#include "MusicComposer.hpp"

#include "Filter.hpp"
#include "LoopBuffer.hpp"
#include "Pcm.hpp"
#include "PingPongDelay.hpp"
#include "Reverb.hpp"
#include "Rng.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr int kStepsPerBar = 16;
constexpr int kBarsPerSection = 8;
// Music stays a few dB under full scale; the effects play on top of it.
constexpr float kMasterPeak = 0.7f;

// Equal temperament with note 69 at 440 Hz: 81 gives 880 Hz and 57 gives 220 Hz. The note is a
// float so that callers can detune by fractions of a semitone.
float Frequency(float midiNote)
{
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// Removes the step of a naive saw or square at its wrap (PolyBLEP), which keeps
// the bright oscillators from aliasing.
float PolyBlep(float t, float dt)
{
    // t is the phase in 0 to 1 and dt its step per frame. Just after the wrap the result climbs
    // from -1 to 0, just before it from 0 to 1, and elsewhere it is 0, so a wave changes for about
    // one frame on each side of the jump.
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

// At the wrap the plain ramp falls from 1 to -1. The correction is 1 just before it and -1 just
// after, so both sides meet at 0.
float Saw(float phase, float dt)
{
    return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
}

float Pulse(float phase, float dt, float width)
{
    float value = phase < width ? 1.0f : -1.0f;
    value += PolyBlep(phase, dt);
    float shifted = phase + 1.0f - width;
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    return value;
}

// Keeps phase in 0 to 1, as PolyBlep and Pulse expect. It also keeps long notes from losing float
// precision as the phase grows.
void Advance(float& phase, float dt)
{
    phase += dt;
    phase -= std::floor(phase);
}

// bass and tones are MIDI note numbers. tones must not be empty, because Compose takes a remainder
// by the size of a list built from it.
struct Chord
{
    int bass = 0;
    std::vector<int> tones;
};

const Chord kAm9{45, {57, 60, 64, 67, 71}};
const Chord kFmaj7{41, {53, 57, 60, 64}};
const Chord kCmaj7{48, {55, 59, 60, 64}};
const Chord kG6{43, {55, 59, 62, 64}};
const Chord kDm9{38, {53, 57, 60, 64}};
const Chord kEsus{40, {57, 59, 62, 64}};
const Chord kEm7{40, {55, 59, 62, 67}};

// One chord per bar of a section, so both lists need kBarsPerSection entries. They copy the chords
// above and must stay below them, since these globals are initialised from top to bottom.
const std::vector<Chord> kVerse = {kAm9, kFmaj7, kCmaj7, kG6, kAm9, kFmaj7, kDm9, kEsus};
const std::vector<Chord> kBridge = {kFmaj7, kG6, kEm7, kAm9, kDm9, kEm7, kFmaj7, kG6};

// The lead tune of the last section: (step, length in steps, note), per bar.
struct Note
{
    int step = 0;
    int length = 0;
    int note = 0;
};

// One row per bar of the section. The notes of each row fill the 16 steps without gaps, for
// example 6 + 2 + 4 + 4 in the first; Compose holds each a quarter step less than its length.
const std::vector<std::vector<Note>> kTune = {
    {{0, 6, 76}, {6, 2, 74}, {8, 4, 72}, {12, 4, 74}},
    {{0, 8, 69}, {8, 4, 72}, {12, 4, 76}},
    {{0, 6, 79}, {6, 2, 76}, {8, 8, 72}},
    {{0, 4, 74}, {4, 4, 71}, {8, 8, 67}},
    {{0, 6, 76}, {6, 2, 74}, {8, 4, 72}, {12, 4, 76}},
    {{0, 8, 81}, {8, 4, 79}, {12, 4, 76}},
    {{0, 6, 77}, {6, 2, 76}, {8, 8, 74}},
    {{0, 8, 76}, {8, 8, 71}},
};

// Renders the instruments into loop buffers. Times are in frames; every note
// gets an envelope that ends exactly at zero, so nothing clicks.
class Band
{
public:
    Band(float rate, std::size_t loopFrames)
        : rate(rate)
        , pads(loopFrames)
        , bass(loopFrames)
        , leads(loopFrames)
        , drums(loopFrames)
        , duck(loopFrames, 1.0f)
    {
    }

    // Three saws, 8 cents flat, in tune and 7 cents sharp, are spread from left to right. Their
    // random start phases keep them from starting as one aligned wave. The pan weights add up to
    // 1.5 on each side, so the pad stays centred.
    void Pad(long long start, long long length, int note, float gain)
    {
        const float release = 1.4f;
        const float attack = 0.45f;
        // The release is added to the held length, so a pad sounds 1.4 seconds past its bar. In
        // the last bar that makes start + i run beyond the loop length.
        const auto total = length + static_cast<long long>(release * rate);
        const float cents[] = {-8.0f, 0.0f, 7.0f};
        const float pans[] = {0.15f, 0.5f, 0.85f};
        float phases[] = {rng.Unit(), rng.Unit(), rng.Unit()};
        float steps[3] = {};
        for (int v = 0; v < 3; ++v)
            steps[v] = Frequency(static_cast<float>(note) + cents[v] / 100.0f) / rate;
        Filter left(Filter::Mode::LowPass, rate);
        Filter right(Filter::Mode::LowPass, rate);
        for (long long i = 0; i < total; ++i)
        {
            const float t = static_cast<float>(i) / rate;
            // Refreshing the filter every 64 frames, about 1.5 ms at 44.1 kHz, is fine enough for
            // a slow sweep and saves work. The cutoff reaches 1800 Hz after 1.2 seconds.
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
                l += s * (1.0f - pans[v]);
                r += s * pans[v];
            }
            const float env = Envelope(i, length, attack, release, total);
            pads.Add(start + i, left.Process(l) * env * gain, right.Process(r) * env * gain);
        }
    }

    // A filtered mix of saw and square gives the attack, while an unfiltered sine on the same
    // phase carries the pitch. The cutoff drops from 1670 Hz towards 170 Hz, so the note starts
    // bright and turns dull.
    void Bass(long long start, long long length, int note, float gain)
    {
        const float release = 0.05f;
        const auto total = length + static_cast<long long>(release * rate);
        const float dt = Frequency(static_cast<float>(note)) / rate;
        float phase = 0.0f;
        Filter tone(Filter::Mode::LowPass, rate);
        for (long long i = 0; i < total; ++i)
        {
            const float t = static_cast<float>(i) / rate;
            if (i % 32 == 0)
                tone.Set(170.0f + 1500.0f * std::exp(-t / 0.08f), 1.1f);
            const float raw = 0.6f * Saw(phase, dt) + 0.4f * Pulse(phase, dt, 0.5f);
            const float sub = std::sin(kTwoPi * phase);
            Advance(phase, dt);
            const float body = 0.75f + 0.25f * std::exp(-t / 0.15f);
            const float env = Envelope(i, length, 0.004f, release, total) * body;
            const float s = (0.7f * tone.Process(raw) + 0.6f * sub) * env * gain;
            bass.Add(start + i, s, s);
        }
    }

    // There is no held length: a pluck lasts 0.55 seconds. By then the decay is down to about 0.04
    // of its start, and Edge takes off the rest.
    void Pluck(long long start, int note, float gain, float pan)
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
            const float env = std::exp(-t / 0.17f) * Edge(i, total, 0.003f, 0.02f) * gain;
            leads.Add(start + i, s * env * (1.0f - pan), s * env * pan);
        }
    }

    // Two oscillators 5 cents apart start half a cycle from each other. The pitch moves with the
    // vibrato, so the phase steps are worked out anew for every frame; the vibrato grows to 0.15
    // semitones between 0.12 and 0.37 seconds.
    void Lead(long long start, long long length, int note, float gain)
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

    // The body is a sine that falls quickly from 158 Hz towards 48 Hz. Adding up a changing step
    // in phase, instead of taking the sine of time times frequency, keeps the wave unbroken during
    // the sweep. A few milliseconds of filtered noise form the click.
    void Kick(long long start, float gain)
    {
        const auto total = static_cast<long long>(0.42f * rate);
        float phase = 0.0f;
        Filter click(Filter::Mode::LowPass, rate);
        click.Set(3000.0f, 0.7f);
        for (long long i = 0; i < total; ++i)
        {
            const float t = static_cast<float>(i) / rate;
            Advance(phase, (48.0f + 110.0f * std::exp(-t / 0.035f)) / rate);
            const float body = std::sin(kTwoPi * phase) * std::exp(-t / 0.22f);
            const float snap = click.Process(rng.Range(-1.0f, 1.0f)) * std::exp(-t / 0.004f) * 0.4f;
            const float s = (body + snap) * Edge(i, total, 0.001f, 0.02f) * gain;
            drums.Add(start + i, s, s);
        }
        // Everything else ducks under the kick for a moment: the gentle pump of
        // dance music, which also keeps the low end clean.
        const auto duckFrames = static_cast<long long>(0.3f * rate);
        for (long long i = 0; i < duckFrames; ++i)
        {
            const float t = static_cast<float>(i) / rate;
            // The dip takes 5 ms to form, so it makes no click itself, and then recovers; at its
            // deepest the gain is about 0.67.
            const float amount = 0.35f * std::min(1.0f, t / 0.005f) * std::exp(-t / 0.09f);
            // start must not be negative, since the remainder would be too. The remainder carries
            // a dip that passes the loop's end over to its beginning.
            auto index = (start + i) % static_cast<long long>(duck.size());
            duck[static_cast<std::size_t>(index)] *= 1.0f - amount;
        }
    }

    void Snare(long long start, float gain)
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
            for (const float at : {0.0f, 0.009f, 0.018f})
                if (t >= at)
                    burst = std::max(burst, std::exp(-(t - at) / 0.006f));
            Advance(phase, 185.0f / rate);
            const float tone = std::sin(kTwoPi * phase) * std::exp(-t / 0.05f) * 0.4f;
            const float s = (noise.Process(rng.Range(-1.0f, 1.0f)) * 2.2f * burst + tone) * Edge(i, total, 0.0005f, 0.02f) * gain;
            drums.Add(start + i, s * 0.95f, s);
        }
    }

    // decay is the time in which the level falls to 1/e. Six of them leave about 0.0025, so a
    // decay of 0.08 gives a hat of 0.48 seconds.
    void Hat(long long start, float decay, float gain)
    {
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

    // Each side filters its own noise, so left and right differ and the crash sounds wide; the
    // other drums use one signal for both sides.
    void Crash(long long start, float gain)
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
            drums.Add(start + i, left.Process(rng.Range(-1.0f, 1.0f)) * env, right.Process(rng.Range(-1.0f, 1.0f)) * env);
        }
    }

    float rate = 44100.0f;
    LoopBuffer pads;
    LoopBuffer bass;
    LoopBuffer leads;
    LoopBuffer drums;
    std::vector<float> duck;

private:
    // Linear fade-in and fade-out at the ends of a sound of `total` frames.
    float Edge(long long i, long long total, float fadeIn, float fadeOut) const
    {
        // Frame 0 gets 0. The smaller of the two ramps wins, so a sound shorter than its two fades
        // peaks below 1.
        const float in = std::min(1.0f, static_cast<float>(i) / (fadeIn * rate));
        const float out = std::min(1.0f, static_cast<float>(total - i) / (fadeOut * rate));
        return std::max(0.0f, std::min(in, out));
    }

    // Attack to full, hold while the note is held, then an exponential release
    // that is pulled the last bit of the way to zero.
    float Envelope(long long i, long long held, float attack, float release, long long total) const
    {
        const float t = static_cast<float>(i) / rate;
        // The next line rounds both ends of this linear rise: 0.25 becomes about 0.16 and 0.5
        // stays 0.5.
        float level = std::min(1.0f, t / attack);
        level = level * level * (3.0f - 2.0f * level);
        if (i >= held)
        {
            // At the end of the release the exponential has reached exp(-4), about 0.018; the
            // factor in the return line fades that away over the final 10 ms.
            const float since = static_cast<float>(i - held) / rate;
            level *= std::exp(-since * 4.0f / release);
        }
        return level * std::min(1.0f, static_cast<float>(total - i) / (0.01f * rate));
    }

    // The constant seed starts each Band with the same sequence. Pads and drums draw from it in
    // turn, so adding or moving a note also changes the noise of what is rendered later.
    Rng rng{0x5A4B'0601};
};

} // namespace

MusicComposer::MusicComposer(unsigned sampleRate)
    : sampleRate(sampleRate)
{
}

// A rate that does not divide evenly is rounded down to whole frames per beat: 48000 * 60 / 126
// gives 22857.
std::size_t MusicComposer::LoopFrames() const
{
    // 126 bpm at 44.1 kHz gives 21000 frames per beat: whole frames for every
    // sixteenth note, so the loop is exact.
    const std::size_t beat = static_cast<std::size_t>(sampleRate) * 60 / kBeatsPerMinute;
    return beat * 4 * kBars;
}

std::vector<sf::Int16> MusicComposer::Compose() const
{
    const float rate = static_cast<float>(sampleRate);
    const std::size_t frames = LoopFrames();
    const long long bar = static_cast<long long>(frames) / kBars;
    // At 44.1 kHz a bar is 84000 frames and a step 5250.
    const long long step = bar / kStepsPerBar;
    Band band(rate, frames);

    for (int b = 0; b < kBars; ++b)
    {
        // Bar 17, for example, is bar 1 of section 2 and takes kG6 from the bridge.
        const int section = b / kBarsPerSection;
        const int inSection = b % kBarsPerSection;
        const Chord& chord = section == 2 ? kBridge[static_cast<std::size_t>(inSection)]
                                          : kVerse[static_cast<std::size_t>(inSection)];
        const long long barStart = b * bar;
        const bool intro = section == 0;
        const bool lastBarOfSection = inSection == kBarsPerSection - 1;

        // Pad: the chord held for the bar, its release overlapping the next one.
        for (const int tone : chord.tones)
            band.Pad(barStart, bar, tone, 0.05f);

        // Bass: long syncopated notes in the intro, bouncing octaves later.
        if (intro)
        {
            // The three notes take 10 + 2 + 4 steps and so fill the bar; the last one jumps up an
            // octave.
            band.Bass(barStart, 10 * step, chord.bass, 0.32f);
            band.Bass(barStart + 10 * step, 2 * step, chord.bass, 0.28f);
            band.Bass(barStart + 12 * step, 4 * step, chord.bass + 12, 0.26f);
        }
        else
        {
            // Semitones above the chord's bass, one per eighth: 12 is the octave and 7 the fifth.
            // Each note is held for 1.7 of its 2 steps, which is 8925 of 10500 frames at 44.1 kHz.
            const int bounce[] = {0, 12, 0, 12, 0, 12, 7, 12};
            const int walk[] = {0, 0, 12, 0, 0, 12, 7, 12};
            const int* pattern = section == 2 ? walk : bounce;
            for (int eighth = 0; eighth < 8; ++eighth)
                band.Bass(barStart + eighth * 2 * step, step * 17 / 10, chord.bass + pattern[eighth], 0.3f);
        }

        // Arpeggio over the chord's tones an octave up, in sixteenths.
        std::vector<int> ladder;
        for (const int tone : chord.tones)
            ladder.push_back(tone + 12);
        // The second octave continues the ladder: for kFmaj7 it holds 65, 69, 72, 76 and then 77,
        // 81, 84, 88, so index 4 is 77.
        for (const int tone : chord.tones)
            ladder.push_back(tone + 24);
        const int rising[] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 2};
        const int weaving[] = {0, 2, 1, 3, 2, 4, 3, 5, 4, 2, 3, 1, 2, 0, 1, 3};
        const int* arp = section == 2 ? weaving : rising;
        for (int s = 0; s < kStepsPerBar; ++s)
        {
            // The patterns go up to index 5 and the chords here give at least 8 entries; the
            // remainder keeps the index in range for a shorter chord.
            const int note = ladder[static_cast<std::size_t>(arp[s]) % ladder.size()];
            const float accent = s % 4 == 0 ? 1.0f : 0.75f;
            band.Pluck(barStart + s * step, note, (intro ? 0.10f : 0.14f) * accent, s % 2 == 0 ? 0.35f : 0.65f);
        }

        // Lead tune over the last section.
        if (section == 3)
            for (const Note& n : kTune[static_cast<std::size_t>(inSection)])
                band.Lead(barStart + n.step * step, n.length * step - step / 4, n.note, 0.16f);

        // Drums: hats creep in halfway through the intro; full kit afterwards,
        // half-time in the bridge; a snare fill closes every section.
        if (intro)
        {
            if (inSection >= 4)
                for (int s = 0; s < kStepsPerBar; s += 2)
                    band.Hat(barStart + s * step, 0.025f, s % 4 == 2 ? 0.10f : 0.06f);
        }
        else
        {
            if (inSection == 0)
                band.Crash(barStart, 0.16f);
            for (int s = 0; s < kStepsPerBar; ++s)
            {
                const long long at = barStart + s * step;
                // The bridge has kicks on steps 0 and 10 and one snare on 8; the other sections
                // kick on every beat and put snares on the second and fourth.
                const bool kick = section == 2 ? (s == 0 || s == 10) : s % 4 == 0;
                const bool snare = section == 2 ? s == 8 : (s == 4 || s == 12);
                if (kick)
                    band.Kick(at, 0.75f);
                if (snare)
                    band.Snare(at, 0.34f);
                // Longer hats sit halfway between the beats and quiet short ones on the odd steps;
                // steps on a beat get none.
                if (s % 4 == 2)
                    band.Hat(at, section == 2 ? 0.03f : 0.08f, 0.12f);
                else if (s % 2 == 1)
                    band.Hat(at, 0.02f, 0.05f);
            }
        }
        if (lastBarOfSection && !(section == 0 && inSection < 7))
        {
            // Eight hits lead out of the intro and four out of later sections, each louder than
            // the last: starting at 12, the gains run from 0.12 to 0.285.
            const int from = intro ? 8 : 12;
            for (int s = from; s < kStepsPerBar; ++s)
                band.Snare(barStart + s * step, 0.12f + 0.22f * static_cast<float>(s - from) / static_cast<float>(16 - from));
        }
    }

    // Echo on the arpeggio and tune (a dotted eighth), then a shared room.
    PingPongDelay echo(static_cast<std::size_t>(3 * step), 0.38f, 0.4f);
    // Has to come before the mixes below, so that the echoes reach both the dry mix and the room.
    band.leads.ApplyLooped(echo);

    LoopBuffer music(frames);
    band.pads.MixInto(music, 1.0f);
    band.bass.MixInto(music, 1.0f);
    band.leads.MixInto(music, 1.0f);

    // Collects what is sent to the reverb. The bass is left out and the drums go in at a low
    // level.
    LoopBuffer room(frames);
    band.pads.MixInto(room, 0.6f);
    band.leads.MixInto(room, 0.5f);
    band.drums.MixInto(room, 0.12f);
    Reverb reverb(rate, 0.84f, 0.35f);
    room.ApplyLooped(reverb);

    // The dips apply here, after the room was filled and before the drums join, so the reverb and
    // the drums keep their level while the kick pushes the rest down.
    music.Multiply(band.duck);
    LoopBuffer master(frames);
    music.MixInto(master, 1.0f);
    band.drums.MixInto(master, 1.0f);
    room.MixInto(master, 0.45f);

    std::vector<float> interleaved;
    // Two values per frame, left then right, the order SFML uses for stereo.
    interleaved.reserve(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
    {
        interleaved.push_back(master.Left()[i]);
        interleaved.push_back(master.Right()[i]);
    }
    return Pcm::Normalised(interleaved, kMasterPeak);
}

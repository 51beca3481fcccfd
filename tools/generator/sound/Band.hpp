#pragma once

#include "LoopBuffer.hpp"
#include "Rng.hpp"

#include <vector>

// The music's instruments. Each call renders one note or hit into the bus it
// belongs to; times are in frames and wrap around the loop. Every sound ends
// on an envelope that reaches exactly zero, so nothing clicks.
class Band
{
public:
    Band(float sampleRate, std::size_t loopFrames);

    // Detuned saw chord voice with a slow swell; rings 1.4 s past `length`.
    void Pad(long long start, long long length, int note, float gain);
    // Filtered saw/square with a sine under it.
    void Bass(long long start, long long length, int note, float gain);
    // Short plucked pulse for the arpeggio; `pan` 0 is left, 1 right.
    void Pluck(long long start, int note, float gain, float pan);
    // Singing lead with delayed vibrato.
    void Lead(long long start, long long length, int note, float gain);
    // Kick drum; also ducks the other instruments for a moment.
    void Kick(long long start, float gain);
    // Snare with a clap-like front.
    void Snare(long long start, float gain);
    // Hi-hat; `decay` in seconds (short closed, longer open).
    void Hat(long long start, float decay, float gain);
    // Crash cymbal marking a new section.
    void Crash(long long start, float gain);

    LoopBuffer& PadBus();
    LoopBuffer& BassBus();
    LoopBuffer& LeadBus();
    LoopBuffer& DrumBus();
    // Per-frame gain that the kicks carve out for the rest of the mix.
    const std::vector<float>& Ducking() const;

private:
    float Edge(long long i, long long total, float fadeIn, float fadeOut) const;
    float Envelope(long long i, long long held, float attack, float release, long long total) const;

    float rate = 44100.0f;
    LoopBuffer pads;
    LoopBuffer bass;
    LoopBuffer leads;
    LoopBuffer drums;
    std::vector<float> duck;
    Rng rng{0x5A4B'0601};
};

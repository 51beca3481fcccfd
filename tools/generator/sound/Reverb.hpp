#pragma once

#include <vector>

// A small Schroeder-style stereo reverb (parallel damped combs, then
// all-passes), enough to put the pads and arpeggio into space.
class Reverb
{
public:
    // `decay` is the comb feedback (0.7 short .. 0.9 long); `damping` darkens the tail.
    Reverb(float sampleRate, float decay, float damping);

    // Replaces the pair with the reverberated (wet only) signal.
    void Process(float& left, float& right);

private:
    struct Comb
    {
        std::vector<float> line;
        std::size_t position = 0;
        float filtered = 0.0f;
    };

    struct AllPass
    {
        std::vector<float> line;
        std::size_t position = 0;
    };

    float RunComb(Comb& comb, float input) const;
    static float RunAllPass(AllPass& pass, float input);

    float decay = 0.8f;
    float damping = 0.3f;
    std::vector<Comb> combsLeft;
    std::vector<Comb> combsRight;
    std::vector<AllPass> passesLeft;
    std::vector<AllPass> passesRight;
};

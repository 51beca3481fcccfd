#pragma once

#include <cstddef>
#include <vector>

// A stereo float buffer for music that loops: every write wraps around its
// end, so the tail of a note that rings past the last bar lands at the start,
// and effects run "around the loop" until they are periodic. The result joins
// end to start without a click.
class LoopBuffer
{
public:
    explicit LoopBuffer(std::size_t frames);

    std::size_t GetFrames() const;

    // Adds to the frame `frame` modulo the loop length (negative frames wrap too).
    void Add(long long frame, float left, float right);

    // Adds this buffer, times `gain`, into `target` (same length).
    void MixInto(LoopBuffer& target, float gain) const;

    // Multiplies every frame by the matching entry of `gains`.
    void Multiply(const std::vector<float>& gains);

    // Runs a stereo effect (anything with Process(float& left, float& right))
    // twice around the loop and keeps the second lap, so echoes and reverb that
    // ring past the end are already sounding at the start.
    template <typename Effect>
    void ApplyLooped(Effect& effect)
    {
        for (int lap = 0; lap < 2; ++lap)
        {
            for (std::size_t i = 0; i < left.size(); ++i)
            {
                // The second lap still reads the dry input: frame i is
                // overwritten only after it has been read.
                float l = left[i];
                float r = right[i];
                effect.Process(l, r);
                if (lap == 1)
                {
                    left[i] = l;
                    right[i] = r;
                }
            }
        }
    }

    const std::vector<float>& Left() const;
    const std::vector<float>& Right() const;

private:
    std::vector<float> left;
    std::vector<float> right;
};

#pragma once

#include <cstddef>
#include <vector>

// A stereo echo that bounces between left and right, mixed with the dry signal.
class PingPongDelay
{
public:
    PingPongDelay(std::size_t delayFrames, float feedback, float wet);

    void Process(float& left, float& right);

private:
    std::vector<float> lineLeft;
    std::vector<float> lineRight;
    std::size_t position = 0;
    float feedback = 0.3f;
    float wet = 0.3f;
};

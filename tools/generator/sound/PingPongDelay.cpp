#include "PingPongDelay.hpp"

PingPongDelay::PingPongDelay(std::size_t delayFrames, float feedback, float wet)
    : lineLeft(delayFrames, 0.0f)
    , lineRight(delayFrames, 0.0f)
    , feedback(feedback)
    , wet(wet)
{
}

void PingPongDelay::Process(float& left, float& right)
{
    const float echoLeft = lineLeft[position];
    const float echoRight = lineRight[position];
    // The mono input enters on the left; each echo crosses to the other side.
    lineLeft[position] = (left + right) * 0.5f + echoRight * feedback;
    lineRight[position] = echoLeft * feedback;
    position = (position + 1) % lineLeft.size();
    left += echoLeft * wet;
    right += echoRight * wet;
}

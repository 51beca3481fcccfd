#include "core/FrameTimer.hpp"

namespace Vexa {

FrameTimer::FrameTimer(float step)
    : fixedStep(step)
{
}

void FrameTimer::Start(float now)
{
    currentTime = now;
    accumulator = 0.0f;
}

void FrameTimer::BeginFrame(float now)
{
    float frameTime = now - currentTime;
    currentTime = now;
    // A slow frame must not drag the simulation ever further behind.
    if (frameTime > kMaxFrameTime)
        frameTime = kMaxFrameTime;
    accumulator += frameTime;
}

bool FrameTimer::TakeStep()
{
    if (accumulator < fixedStep)
        return false;
    accumulator -= fixedStep;
    return true;
}

float FrameTimer::Alpha() const
{
    return accumulator / fixedStep;
}

float FrameTimer::FixedStep() const
{
    return fixedStep;
}

float FrameTimer::Accumulator() const
{
    return accumulator;
}

} // namespace Vexa

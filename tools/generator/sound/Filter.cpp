/*
 * A state-variable filter that turns cutoff and resonance into coefficients in Set and runs one
 * sample per Process call. The ic1 and ic2 memory survives Set, so the cutoff can move mid-note,
 * but each channel needs its own instance.
 */
#include "Filter.hpp"

#include <algorithm>
#include <cmath>

Filter::Filter(Mode mode, float sampleRate)
    : mode(mode)
    , sampleRate(sampleRate)
{
    Set(1000.0f, 0.7f);
}

void Filter::Set(float cutoff, float resonance)
{
    // The tangent below grows without limit at half the sample rate, so the cutoff stops at 0.45
    // of it, 19845 Hz at 44100.
    const float limited = std::min(std::max(cutoff, 10.0f), sampleRate * 0.45f);
    const float g = std::tan(3.14159265f * limited / sampleRate);
    k = 1.0f / std::max(resonance, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float Filter::Process(float input)
{
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (mode)
    {
    case Mode::LowPass: return v2;
    case Mode::BandPass: return v1;
    default: return input - k * v1 - v2;
    }
}

/*
 * Finds the loudest absolute sample, then scales and rounds everything by one shared gain, so
 * interleaved channels keep their balance.
 */
#include "Pcm.hpp"

#include <algorithm>
#include <cmath>

std::vector<sf::Int16> Pcm::Normalised(const std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (const float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // Silent or empty input takes gain 0 instead of dividing by zero.
    const float gain = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;

    std::vector<sf::Int16> pcm;
    pcm.reserve(samples.size());
    for (const float s : samples)
    {
        const long v = std::lround(s * gain);
        pcm.push_back(static_cast<sf::Int16>(std::min(32767L, std::max(-32768L, v))));
    }
    return pcm;
}

#pragma once

#include <SFML/Config.hpp>

#include <vector>

// Turns float samples into 16-bit PCM, scaled so the loudest sample sits at
// `peak` (a fraction of full scale), which keeps every sound clear of clipping.
class Pcm
{
public:
    static std::vector<sf::Int16> Normalised(const std::vector<float>& samples, float peak);
};

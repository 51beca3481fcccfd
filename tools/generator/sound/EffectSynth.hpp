#pragma once

#include <SFML/Config.hpp>

#include <vector>

// Synthesises the game's two sound effects as mono 16-bit samples: the ship's
// shot (a short falling "pew") and a rock breaking (a thump under crunchy,
// crackling noise). Both fade in and out so they never click.
class EffectSynth
{
public:
    explicit EffectSynth(unsigned sampleRate);

    std::vector<sf::Int16> Shot() const;
    std::vector<sf::Int16> RockBreak() const;

private:
    // Short linear fades at both ends.
    void ApplyEdges(std::vector<float>& samples, float fadeIn, float fadeOut) const;

    float rate = 44100.0f;
};

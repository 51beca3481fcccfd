#pragma once

#include <SFML/Graphics/Image.hpp>

// Paints the ship's bolt: a white-hot core in a cyan glow that fades to
// transparent, bright at the head and trailing off downward. The game draws it
// at a tenth of its size and centres it by a width of exactly 100 pixels.
class BulletPainter
{
public:
    static constexpr unsigned kWidth = 100;
    static constexpr unsigned kHeight = 300;

    sf::Image Paint() const;
};

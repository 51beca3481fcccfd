#pragma once

#include <SFML/Graphics/Image.hpp>

// Paints the main menu's backdrop (also behind the pause screen): a deep violet
// sky over the curved horizon of a large planet, the sun rising at its rim with
// long light streaks, a small moon and a few shooting stars. The middle, where
// the menu puts its button and texts, is left calm.
class MenuBackdropPainter
{
public:
    static constexpr unsigned kWidth = 1920;
    static constexpr unsigned kHeight = 1080;

    sf::Image Paint() const;
};

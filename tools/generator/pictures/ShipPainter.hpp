#pragma once

#include <SFML/Graphics/Image.hpp>

// Paints the player's ship seen from above, nose up, on a transparent ground:
// a light hull with red accents, swept wings with gun pods, a glass cockpit and
// two glowing engines at the tail. The game shows it at 0.6 scale and also uses
// it as the window icon.
class ShipPainter
{
public:
    static constexpr unsigned kSize = 200;

    sf::Image Paint() const;
};

#pragma once

#include <SFML/Graphics/Image.hpp>

// Paints the playfield's backdrop: a dark star field with a soft, colourful
// nebula band. It stays dark everywhere so white HUD text, the light ship and
// rocks of any colour read on top of it.
class GameBackdropPainter
{
public:
    static constexpr unsigned kWidth = 1920;
    static constexpr unsigned kHeight = 1080;

    sf::Image Paint() const;
};

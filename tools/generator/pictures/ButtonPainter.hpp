#pragma once

#include <SFML/Graphics/Image.hpp>

// Paints the round picture buttons of the menus, one family in several sizes:
// a silver rim around a glossy teal disc with a white symbol. The screens tint a
// hovered button green by multiplying, so rim and symbol are kept light.
class ButtonPainter
{
public:
    enum class Symbol
    {
        Play,
        Pause,
        Home,
    };

    ButtonPainter(Symbol symbol, unsigned size);

    sf::Image Paint() const;

private:
    Symbol symbol = Symbol::Play;
    unsigned size = 0;
};

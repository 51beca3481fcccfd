#pragma once

#include <SFML/Graphics/Image.hpp>

// Turns a picture into square application icons: the picture is centred on a
// transparent square and resampled by area average with premultiplied alpha,
// so thin lines and soft edges survive at 32 px where nearest-neighbour would
// drop or jag them, and transparent pixels never darken the outline.
class IconScaler
{
public:
    explicit IconScaler(const sf::Image& picture);

    // The picture at size x size pixels (an empty image for an empty picture).
    sf::Image Render(unsigned int size) const;

    // Every destination pixel is the mean of the source area it covers, each
    // source pixel weighted by the part of it inside that area. Works both ways:
    // shrinking averages, enlarging blends only across source pixel borders.
    static sf::Image Resample(const sf::Image& source, unsigned int width, unsigned int height);

    // The picture on a transparent square of its longer side, centred (the odd
    // pixel of an uneven margin goes to the right or bottom).
    static sf::Image Squared(const sf::Image& picture);

private:
    sf::Image square;
};

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace Vexa {

// Where a fixed layout area lands in a window of any size: scaled by the
// largest factor that lets the whole of it fit, centred, in whole window
// pixels. What is left over on two sides are bands that show nothing.
class Letterbox {
public:
    Letterbox(sf::Vector2u windowSize, sf::Vector2u layoutSize);

    // The layout's picture in window pixels: where its top-left corner lands
    // and how large it is drawn.
    sf::IntRect Area() const;
    // The same as fractions of the window, as a view's viewport takes it.
    sf::FloatRect Viewport() const;
    // Window pixels per layout pixel, across and down. The two differ only by
    // the rounding of the drawn size to whole pixels.
    sf::Vector2f Scale() const;
    // True when the layout fills the window exactly, pixel for pixel.
    bool IsExact() const;

    // A window pixel position to the layout point under it, and back. Points
    // in the bands land outside 0 .. layout size.
    sf::Vector2f ToLayout(sf::Vector2i pixel) const;
    sf::Vector2f ToWindow(sf::Vector2f point) const;

private:
    sf::Vector2u window;
    sf::Vector2u layout;
    sf::IntRect area;
};

} // namespace Vexa

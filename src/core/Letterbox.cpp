#include "core/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace Vexa {

Letterbox::Letterbox(sf::Vector2u windowSize, sf::Vector2u layoutSize)
    : window(windowSize)
    , layout(layoutSize)
{
    if (window.x == 0 || window.y == 0 || layout.x == 0 || layout.y == 0) {
        area = sf::IntRect(0, 0, static_cast<int>(window.x), static_cast<int>(window.y));
        return;
    }
    // One factor for both directions, so nothing is stretched; the drawn size
    // is rounded to whole pixels and can never exceed the window.
    const double scale = std::min(static_cast<double>(window.x) / layout.x, static_cast<double>(window.y) / layout.y);
    const auto fit = [scale](unsigned side, unsigned limit) {
        const auto drawn = static_cast<unsigned>(std::lround(side * scale));
        return std::clamp(drawn, 1u, limit);
    };
    const unsigned width = fit(layout.x, window.x);
    const unsigned height = fit(layout.y, window.y);
    area = sf::IntRect(static_cast<int>((window.x - width) / 2), static_cast<int>((window.y - height) / 2),
                       static_cast<int>(width), static_cast<int>(height));
}

sf::IntRect Letterbox::Area() const
{
    return area;
}

sf::FloatRect Letterbox::Viewport() const
{
    if (window.x == 0 || window.y == 0)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    const auto across = static_cast<float>(window.x);
    const auto down = static_cast<float>(window.y);
    return {static_cast<float>(area.left) / across, static_cast<float>(area.top) / down,
            static_cast<float>(area.width) / across, static_cast<float>(area.height) / down};
}

sf::Vector2f Letterbox::Scale() const
{
    // A window of no size (one that was just closed) shows nothing; its
    // pixels are taken as they are rather than divided by zero.
    if (layout.x == 0 || layout.y == 0 || area.width <= 0 || area.height <= 0)
        return {1.0f, 1.0f};
    return {static_cast<float>(area.width) / static_cast<float>(layout.x),
            static_cast<float>(area.height) / static_cast<float>(layout.y)};
}

bool Letterbox::IsExact() const
{
    return area.left == 0 && area.top == 0 && static_cast<unsigned>(area.width) == window.x &&
           static_cast<unsigned>(area.height) == window.y && window == layout;
}

sf::Vector2f Letterbox::ToLayout(sf::Vector2i pixel) const
{
    if (area.width <= 0 || area.height <= 0)
        return {static_cast<float>(pixel.x), static_cast<float>(pixel.y)};
    // In doubles with the exact ratio of whole numbers, so that a pixel on a
    // layout pixel's edge maps onto that edge and not a hair before it.
    const double x = static_cast<double>(pixel.x - area.left) * layout.x / area.width;
    const double y = static_cast<double>(pixel.y - area.top) * layout.y / area.height;
    return {static_cast<float>(x), static_cast<float>(y)};
}

sf::Vector2f Letterbox::ToWindow(sf::Vector2f point) const
{
    if (area.width <= 0 || area.height <= 0 || layout.x == 0 || layout.y == 0)
        return point;
    const double x = static_cast<double>(point.x) * area.width / layout.x + area.left;
    const double y = static_cast<double>(point.y) * area.height / layout.y + area.top;
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace Vexa

#include "BareFrame.hpp"

#include "BareImage.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Bench {

namespace {

bool IsPacked(const std::string& path)
{
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".dat") == 0;
}

} // namespace

BareFrame::BareFrame(sf::Color colour)
    : clearColour(colour)
{
}

const sf::Texture& BareFrame::LoadTexture(const std::string& path)
{
    sf::Texture& texture = textures[path];
    const bool loaded =
        IsPacked(path) ? texture.loadFromImage(ReadWholeFileIntoImage(path)) : texture.loadFromFile(path);
    if (!loaded)
        throw std::runtime_error("cannot load the picture \"" + path + "\"");
    return texture;
}

const sf::Font& BareFrame::LoadFont(const std::string& path)
{
    sf::Font& font = fonts[path];
    if (!font.loadFromFile(path))
        throw std::runtime_error("cannot load the font \"" + path + "\"");
    return font;
}

void BareFrame::ScaleInto(sf::Vector2u size)
{
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    const float scale = std::min(width / 1920.0f, height / 1080.0f);
    const float shownWidth = std::round(1920.0f * scale) / width;
    const float shownHeight = std::round(1080.0f * scale) / height;
    view.setViewport({(1.0f - shownWidth) / 2.0f, (1.0f - shownHeight) / 2.0f, shownWidth, shownHeight});
}

void BareFrame::Draw(sf::RenderWindow& window) const
{
    window.setView(view);
    window.clear(clearColour);
    for (const auto& drawable : drawables)
        window.draw(*drawable);
    window.display();
}

} // namespace Bench

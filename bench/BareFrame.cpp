#include "BareFrame.hpp"

#include "BareImage.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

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

void BareFrame::Draw(sf::RenderWindow& window) const
{
    window.clear(clearColour);
    for (const auto& drawable : drawables)
        window.draw(*drawable);
    window.display();
}

} // namespace Bench

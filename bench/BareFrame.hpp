#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class RenderWindow;
}

namespace Bench {

// A bare SFML frame: its own textures and fonts, read straight from the
// game's files, and a list of sprites, shapes and texts drawn in order after
// a clear, then displayed. No screen, store or state of the game is involved:
// it is the least any program must do to show the same picture.
class BareFrame {
public:
    explicit BareFrame(sf::Color clearColour);

    // Packed ".dat" images go through the least-work reader; other pictures
    // through SFML. Throws std::runtime_error naming a file that fails.
    const sf::Texture& LoadTexture(const std::string& path);
    const sf::Font& LoadFont(const std::string& path);

    // Keeps a copy of the drawable, drawn after those added before it.
    template <typename Drawable>
    Drawable& Add(Drawable drawable)
    {
        auto owned = std::make_unique<Drawable>(std::move(drawable));
        Drawable& added = *owned;
        drawables.push_back(std::move(owned));
        return added;
    }

    // The picture as a 1920 x 1080 area scaled into a window of `size`, as
    // any program shows a fixed layout on another screen: one view, its
    // viewport centred. Without it, the window's pixels are the layout's.
    void ScaleInto(sf::Vector2u size);

    void Draw(sf::RenderWindow& window) const;

private:
    sf::Color clearColour;
    sf::View view{sf::FloatRect(0.0f, 0.0f, 1920.0f, 1080.0f)};
    std::map<std::string, sf::Texture> textures;
    std::map<std::string, sf::Font> fonts;
    std::vector<std::unique_ptr<sf::Drawable>> drawables;
};

} // namespace Bench

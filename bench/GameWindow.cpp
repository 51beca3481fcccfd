#include "GameWindow.hpp"

#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <memory>

namespace Bench {

Vexa::GameDataRef OpenGameContext(sf::Vector2u size)
{
    auto data = std::make_shared<Vexa::GameData>();
    const sf::VideoMode mode = size.x > 0 ? sf::VideoMode(size.x, size.y) : sf::VideoMode::getDesktopMode();
    data->window.create(mode, "ZARKOVIA", sf::Style::Titlebar | sf::Style::Close);
    data->window.setKeyRepeatEnabled(true);
    return data;
}

void CloseGameContext(Vexa::GameData& data)
{
    data.assets.CleanUp();
    data.stateStack.Clear();
    data.window.close();
}

} // namespace Bench

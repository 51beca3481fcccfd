#include "GameWindow.hpp"

#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <memory>

namespace Bench {

Vexa::GameDataRef OpenGameContext()
{
    auto data = std::make_shared<Vexa::GameData>();
    data->window.create(sf::VideoMode::getDesktopMode(), "ZARKOVIA", sf::Style::Titlebar | sf::Style::Close);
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

#include "screens/MainMenuState.hpp"

#include <SFML/Window/Event.hpp>

#include <utility>

namespace Vexa {

MainMenuState::MainMenuState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void MainMenuState::Setup() {}

void MainMenuState::ProcessEvents()
{
    sf::Event event;
    while (data->window.pollEvent(event))
        if (event.type == sf::Event::Closed)
            data->window.close();
}

void MainMenuState::Update(float /*dt*/) {}

void MainMenuState::Draw(float /*alpha*/)
{
    data->window.clear();
    data->window.display();
}

} // namespace Vexa

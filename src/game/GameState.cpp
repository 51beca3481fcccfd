#include "game/GameState.hpp"

#include <SFML/Window/Event.hpp>

#include <utility>

namespace Vexa {

GameState::GameState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void GameState::Setup() {}

void GameState::ProcessEvents()
{
    sf::Event event;
    while (data->window.pollEvent(event))
        if (event.type == sf::Event::Closed)
            data->window.close();
}

void GameState::Update(float /*dt*/) {}

void GameState::Draw(float /*alpha*/)
{
    data->window.clear();
    data->window.display();
}

} // namespace Vexa

#include "screens/PauseState.hpp"

#include <SFML/Window/Event.hpp>

#include <utility>

namespace Vexa {

PauseState::PauseState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void PauseState::Setup() {}

void PauseState::ProcessEvents()
{
    sf::Event event;
    while (data->window.pollEvent(event))
        if (event.type == sf::Event::Closed)
            data->window.close();
}

void PauseState::Update(float /*dt*/) {}

void PauseState::Draw(float /*alpha*/)
{
    data->window.clear();
    data->window.display();
}

} // namespace Vexa

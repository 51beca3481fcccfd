#include "screens/OptionState.hpp"

#include <SFML/Window/Event.hpp>

#include <utility>

namespace Vexa {

OptionState::OptionState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void OptionState::Setup() {}

void OptionState::ProcessEvents()
{
    sf::Event event;
    while (data->window.pollEvent(event))
        if (event.type == sf::Event::Closed)
            data->window.close();
}

void OptionState::Update(float /*dt*/) {}

void OptionState::Draw(float /*alpha*/)
{
    data->window.clear();
    data->window.display();
}

} // namespace Vexa

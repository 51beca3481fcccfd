#include "screens/NewGameState.hpp"

#include "input/PadState.hpp"

#include <SFML/Graphics/Color.hpp>

#include <utility>

namespace Vexa {

NewGameState::NewGameState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void NewGameState::Setup() {}

void NewGameState::ProcessEvents()
{
    sf::Event event;
    while (data->window.PollEvent(event))
        HandleEvent(event);
}

void NewGameState::HandleEvent(const sf::Event& event)
{
    // A pad's B is Escape here.
    const bool escape = (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape) ||
                        PadState::IsPress(event, PadButton::East);
    if (escape || event.type == sf::Event::Closed)
        data->window.close();
}

void NewGameState::Update(float /*dt*/) {}

void NewGameState::Draw(float /*alpha*/)
{
    data->window.Clear(sf::Color::Black);
    data->window.display();
}

} // namespace Vexa

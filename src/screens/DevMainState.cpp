#include "screens/DevMainState.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Window/Event.hpp>

#include <utility>

namespace Vexa {

DevMainState::DevMainState(GameDataRef gameData)
    : data(std::move(gameData))
{
}

void DevMainState::Setup()
{
    hovered = 0;
    data->assets.LoadFont("Party_font", "Resources/fonts/PartyConfettiRegular.ttf");
    newGameText.setFont(data->assets.GetFont("Party_font"));
    newGameText.setFillColor(sf::Color::Red);
    newGameText.setPosition(150.0f, 10.0f);
    newGameText.setString("New Game");
    newGameText.setCharacterSize(40);
}

void DevMainState::ProcessEvents()
{
    // The developer window only drains its queue; not even a close request acts.
    sf::Event event;
    while (data->window.PollEvent(event)) {
    }
}

void DevMainState::Update(float /*dt*/)
{
    const sf::Vector2i mouse = data->input.GetMousePosition(data->window);
    const bool over = newGameText.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    hovered = over ? 1 : 0;
    newGameText.setFillColor(over ? sf::Color::Green : sf::Color::White);
}

void DevMainState::Draw(float /*alpha*/)
{
    data->window.Clear(sf::Color::Black);
    data->window.draw(newGameText);
    data->window.display();
}

bool DevMainState::IsHovered() const
{
    return hovered == 1;
}

const sf::Text& DevMainState::Label() const
{
    return newGameText;
}

} // namespace Vexa

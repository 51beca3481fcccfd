#include "core/SfmlInputDevice.hpp"

#include "core/GameWindow.hpp"

#include <SFML/Window/Window.hpp>

namespace Vexa {

bool SfmlInputDevice::IsKeyPressed(sf::Keyboard::Key key) const
{
    return sf::Keyboard::isKeyPressed(key);
}

bool SfmlInputDevice::IsButtonPressed(sf::Mouse::Button button) const
{
    return sf::Mouse::isButtonPressed(button);
}

sf::Vector2i SfmlInputDevice::GetMousePosition(const sf::Window& window) const
{
    return sf::Mouse::getPosition(window);
}

bool SfmlInputDevice::HasFocus(const GameWindow& window) const
{
    return window.HasKeyboardFocus();
}

} // namespace Vexa

#include "input/InputQueries.hpp"

#include "input/WindowInputDevice.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <utility>

namespace Vexa {

InputQueries::InputQueries(const InputState& state)
    : device(std::make_unique<WindowInputDevice>(state))
{
}

sf::Vector2i InputQueries::GetMousePosition(const sf::RenderWindow& /*window*/) const
{
    return device->GetMousePosition();
}

bool InputQueries::IsSpriteClicked(sf::Sprite object, sf::Mouse::Button button, const sf::RenderWindow& window) const
{
    return IsHeldOver(object.getPosition(), object.getGlobalBounds(), button, window);
}

bool InputQueries::IsTextClicked(sf::Text object, sf::Mouse::Button button, const sf::RenderWindow& window) const
{
    return IsHeldOver(object.getPosition(), object.getGlobalBounds(), button, window);
}

bool InputQueries::IsPress(const sf::Event& event, Action action) const
{
    const bool press = event.type == sf::Event::KeyPressed || event.type == sf::Event::MouseButtonPressed ||
                       event.type == sf::Event::JoystickButtonPressed;
    return press && device->ActionOf(event) == action;
}

int InputQueries::CountPressed(Action action) const
{
    return device->CountPressed(action);
}

bool InputQueries::HasFocus(const sf::RenderWindow& /*window*/) const
{
    return device->HasFocus();
}

void InputQueries::SetDevice(std::unique_ptr<InputDevice> newDevice)
{
    device = std::move(newDevice);
}

InputDevice& InputQueries::GetDevice() const
{
    return *device;
}

bool InputQueries::IsHeldOver(const sf::Vector2f& position, const sf::FloatRect& bounds, sf::Mouse::Button button,
                              const sf::RenderWindow& window) const
{
    if (!device->IsButtonHeld(button))
        return false;

    // The clickable rectangle starts at the object's position, not at the left
    // and top of its bounds; float to int truncates toward zero.
    const sf::IntRect area(static_cast<int>(position.x), static_cast<int>(position.y),
                           static_cast<int>(bounds.width), static_cast<int>(bounds.height));
    return area.contains(GetMousePosition(window));
}

} // namespace Vexa

#include "input/WindowInputDevice.hpp"

#include "core/GameWindow.hpp"

namespace Vexa {

WindowInputDevice::WindowInputDevice(const GameWindow& gameWindow)
    : window(gameWindow)
{
}

bool WindowInputDevice::IsKeyPressed(sf::Keyboard::Key key) const
{
    return window.GetInputState().IsKeyDownThisStep(key);
}

bool WindowInputDevice::IsButtonPressed(sf::Mouse::Button button) const
{
    return window.GetInputState().IsButtonDownThisStep(button);
}

bool WindowInputDevice::IsButtonHeld(sf::Mouse::Button button) const
{
    return window.GetInputState().IsButtonHeld(button);
}

bool WindowInputDevice::IsPadButtonPressed(PadButton button) const
{
    return window.GetInputState().IsPadButtonDownThisStep(button);
}

sf::Vector2i WindowInputDevice::GetMousePosition() const
{
    return window.GetInputState().GetPointer();
}

bool WindowInputDevice::HasFocus() const
{
    return window.GetInputState().HasFocus();
}

} // namespace Vexa

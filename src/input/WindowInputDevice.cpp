#include "input/WindowInputDevice.hpp"

#include "input/InputState.hpp"

namespace Vexa {

WindowInputDevice::WindowInputDevice(const InputState& inputState)
    : state(inputState)
{
}

bool WindowInputDevice::IsKeyPressed(sf::Keyboard::Key key) const
{
    return state.IsKeyDownThisStep(key);
}

bool WindowInputDevice::IsButtonPressed(sf::Mouse::Button button) const
{
    return state.IsButtonDownThisStep(button);
}

bool WindowInputDevice::IsButtonHeld(sf::Mouse::Button button) const
{
    return state.IsButtonHeld(button);
}

bool WindowInputDevice::IsPadButtonPressed(PadButton button) const
{
    return state.IsPadButtonDownThisStep(button);
}

std::optional<Action> WindowInputDevice::ActionOf(const sf::Event& event) const
{
    return state.ActionOf(event);
}

int WindowInputDevice::CountPressed(Action action) const
{
    return state.CountDownThisStep(action);
}

sf::Vector2i WindowInputDevice::GetMousePosition() const
{
    return state.GetPointer();
}

bool WindowInputDevice::HasFocus() const
{
    return state.HasFocus();
}

} // namespace Vexa

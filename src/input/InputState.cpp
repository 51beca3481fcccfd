#include "input/InputState.hpp"

namespace Vexa {

bool InputState::Handle(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::KeyPressed:
        if (IsKnown(event.key.code) && keysHeld.test(static_cast<std::size_t>(event.key.code)))
            return false;
        SetKey(event.key.code, true);
        break;
    case sf::Event::KeyReleased:
        SetKey(event.key.code, false);
        break;
    case sf::Event::MouseButtonPressed:
        pointer = {event.mouseButton.x, event.mouseButton.y};
        SetButton(event.mouseButton.button, true);
        break;
    case sf::Event::MouseButtonReleased:
        pointer = {event.mouseButton.x, event.mouseButton.y};
        SetButton(event.mouseButton.button, false);
        break;
    case sf::Event::MouseMoved:
        pointer = {event.mouseMove.x, event.mouseMove.y};
        break;
    case sf::Event::MouseLeft:
        // A button held while the pointer left keeps the window's grab, and
        // its moves still arrive; otherwise nothing here is under it.
        if (buttonsHeld.none())
            pointer = {kNowhere, kNowhere};
        break;
    case sf::Event::LostFocus:
        SetFocus(false);
        break;
    case sf::Event::GainedFocus:
        SetFocus(true);
        break;
    default:
        break;
    }
    return true;
}

bool InputState::IsKeyHeld(sf::Keyboard::Key key) const
{
    return IsKnown(key) && keysHeld.test(static_cast<std::size_t>(key));
}

bool InputState::IsButtonHeld(sf::Mouse::Button button) const
{
    return IsKnown(button) && buttonsHeld.test(static_cast<std::size_t>(button));
}

bool InputState::IsKeyDownThisStep(sf::Keyboard::Key key) const
{
    return IsKnown(key) && (keysHeld.test(static_cast<std::size_t>(key)) || keysTapped.test(static_cast<std::size_t>(key)));
}

bool InputState::IsButtonDownThisStep(sf::Mouse::Button button) const
{
    return IsKnown(button) &&
           (buttonsHeld.test(static_cast<std::size_t>(button)) || buttonsTapped.test(static_cast<std::size_t>(button)));
}

bool InputState::IsPadButtonDownThisStep(PadButton button) const
{
    return focus && pads.IsDownThisStep(button);
}

PadState& InputState::GetPads()
{
    return pads;
}

const PadState& InputState::GetPads() const
{
    return pads;
}

sf::Vector2i InputState::GetPointer() const
{
    return pointer;
}

void InputState::SetPointer(sf::Vector2i layoutPoint)
{
    pointer = layoutPoint;
}

bool InputState::HasFocus() const
{
    return focus;
}

void InputState::SetFocus(bool focused)
{
    focus = focused;
    if (!focus)
        ReleaseAll();
}

void InputState::ReleaseAll()
{
    keysHeld.reset();
    keysTapped.reset();
    buttonsHeld.reset();
    buttonsTapped.reset();
}

void InputState::ReleaseUnless(const std::function<bool(sf::Keyboard::Key)>& keyStillDown,
                               const std::function<bool(sf::Mouse::Button)>& buttonStillDown)
{
    for (std::size_t i = 0; i < keysHeld.size(); ++i)
        if (keysHeld.test(i) && !keyStillDown(static_cast<sf::Keyboard::Key>(i)))
            keysHeld.reset(i);
    for (std::size_t i = 0; i < buttonsHeld.size(); ++i)
        if (buttonsHeld.test(i) && !buttonStillDown(static_cast<sf::Mouse::Button>(i)))
            buttonsHeld.reset(i);
}

void InputState::EndStep()
{
    pads.EndStep();
    keysTapped.reset();
    buttonsTapped.reset();
}

bool InputState::IsKnown(sf::Keyboard::Key key)
{
    return key >= 0 && key < sf::Keyboard::KeyCount;
}

bool InputState::IsKnown(sf::Mouse::Button button)
{
    return button >= 0 && button < sf::Mouse::ButtonCount;
}

void InputState::SetKey(sf::Keyboard::Key key, bool down)
{
    if (!IsKnown(key))
        return;
    keysHeld.set(static_cast<std::size_t>(key), down);
    if (down)
        keysTapped.set(static_cast<std::size_t>(key));
}

void InputState::SetButton(sf::Mouse::Button button, bool down)
{
    if (!IsKnown(button))
        return;
    buttonsHeld.set(static_cast<std::size_t>(button), down);
    if (down)
        buttonsTapped.set(static_cast<std::size_t>(button));
}

} // namespace Vexa

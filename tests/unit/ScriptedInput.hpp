#pragma once

#include "input/InputDevice.hpp"

#include <SFML/Window/Event.hpp>

#include <set>

// A pad button as the window hands it to the screens.
inline sf::Event PadPress(Vexa::PadButton button)
{
    sf::Event event{};
    event.type = sf::Event::JoystickButtonPressed;
    event.joystickButton = {0, static_cast<unsigned>(button)};
    return event;
}

// A keyboard, mouse and pad a test sets by hand: held keys, held buttons,
// held pad buttons, pointer.
class ScriptedInput : public Vexa::InputDevice {
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override { return keys.count(key) > 0; }
    bool IsButtonPressed(sf::Mouse::Button button) const override { return buttons.count(button) > 0; }
    sf::Vector2i GetMousePosition() const override { return mouse; }
    bool HasFocus() const override { return focused; }
    bool IsPadButtonPressed(Vexa::PadButton button) const override { return pads.count(button) > 0; }

    std::set<sf::Keyboard::Key> keys;
    std::set<sf::Mouse::Button> buttons;
    std::set<Vexa::PadButton> pads;
    sf::Vector2i mouse{-1000, -1000};
    bool focused = true;
};

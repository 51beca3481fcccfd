#pragma once

#include "core/InputDevice.hpp"

#include <set>

// A keyboard and mouse a test sets by hand: held keys, held buttons, pointer.
class ScriptedInput : public Vexa::InputDevice {
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override { return keys.count(key) > 0; }
    bool IsButtonPressed(sf::Mouse::Button button) const override { return buttons.count(button) > 0; }
    sf::Vector2i GetMousePosition() const override { return mouse; }
    bool HasFocus() const override { return focused; }

    std::set<sf::Keyboard::Key> keys;
    std::set<sf::Mouse::Button> buttons;
    sf::Vector2i mouse{-1000, -1000};
    bool focused = true;
};

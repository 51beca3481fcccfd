#pragma once

#include "input/InputDevice.hpp"

#include <set>

namespace Bench {

// A player the benchmarks script: held keys, held buttons and the pointer,
// answered without asking the display.
class BenchInput : public Vexa::InputDevice {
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

} // namespace Bench

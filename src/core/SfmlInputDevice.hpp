#pragma once

#include "core/InputDevice.hpp"

namespace Vexa {

// The real keyboard and mouse, as SFML sees them at this moment.
class SfmlInputDevice : public InputDevice {
public:
    bool IsKeyPressed(sf::Keyboard::Key key) const override;
    bool IsButtonPressed(sf::Mouse::Button button) const override;
    sf::Vector2i GetMousePosition(const sf::Window& window) const override;
    bool HasFocus(const GameWindow& window) const override;
};

} // namespace Vexa

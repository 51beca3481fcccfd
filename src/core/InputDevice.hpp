#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sf {
class Window;
}

namespace Vexa {

class GameWindow;

// Where the real-time keyboard and mouse state comes from. The game reads it
// through this one seam, so tests can script the keys and the pointer.
class InputDevice {
public:
    virtual ~InputDevice() = default;

    virtual bool IsKeyPressed(sf::Keyboard::Key key) const = 0;
    virtual bool IsButtonPressed(sf::Mouse::Button button) const = 0;
    // Pointer position relative to the window's client area, in pixels.
    virtual sf::Vector2i GetMousePosition(const sf::Window& window) const = 0;
    // Whether the window has the keyboard focus: the keyboard and mouse are
    // the whole desktop's, and only count for the game while it has it.
    virtual bool HasFocus(const GameWindow& window) const = 0;
};

} // namespace Vexa

#pragma once

#include "input/PadLayout.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace Vexa {

// Where a window's keyboard and mouse state comes from. The game reads it
// through this one seam, so tests can script the keys and the pointer.
class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Held for the step being run: held now, or pressed since the last step.
    virtual bool IsKeyPressed(sf::Keyboard::Key key) const = 0;
    virtual bool IsButtonPressed(sf::Mouse::Button button) const = 0;
    // Held as of the event being handled: what a button under the pointer is
    // judged on.
    virtual bool IsButtonHeld(sf::Mouse::Button button) const { return IsButtonPressed(button); }
    // A pad button of the game held for the step being run, on any pad.
    virtual bool IsPadButtonPressed(PadButton /*button*/) const { return false; }
    // The pointer's place, in the window's layout coordinates.
    virtual sf::Vector2i GetMousePosition() const = 0;
    // Whether the window has the keyboard: only then is anything held the
    // player's input to the game.
    virtual bool HasFocus() const = 0;
};

} // namespace Vexa

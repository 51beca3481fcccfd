#pragma once

#include "input/Controls.hpp"
#include "input/PadLayout.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <optional>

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
    // The game action a key, mouse button or pad button event is for, by the
    // player's controls (for a key event, the one being handled); none when
    // it is for none.
    virtual std::optional<Action> ActionOf(const sf::Event& event) const = 0;
    // How many of the keys, buttons and pad buttons given to `action` are
    // held for the step being run.
    virtual int CountPressed(Action action) const = 0;
    // The pointer's place, in the window's layout coordinates.
    virtual sf::Vector2i GetMousePosition() const = 0;
    // Whether the window has the keyboard: only then is anything held the
    // player's input to the game.
    virtual bool HasFocus() const = 0;
};

} // namespace Vexa

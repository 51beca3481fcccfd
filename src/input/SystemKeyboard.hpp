#pragma once

#include "input/KeyPlace.hpp"
#include "input/KeyboardLayouts.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/WindowHandle.hpp>

#include <array>
#include <optional>

namespace Vexa {

// The keyboard as the system reports it to one window: where the key of each
// key event sits, and what the keyboard's layouts type as it goes down.
// Where the system cannot tell, a key is taken as SFML named it, at that
// name's place on a US keyboard.
class SystemKeyboard {
public:
    // What the system tells of `event`, a KeyPressed or KeyReleased that
    // `window` has just handed out; each must be described, in order. For a
    // press, Layouts() is then the keyboard as it was when the key went down.
    KeyboardKey Describe(sf::WindowHandle window, const sf::Event& event);
    const KeyboardLayouts& Layouts() const;
    // The key events of `window` not described yet are gone (it is made anew).
    void Forget(sf::WindowHandle window);

    // The system's number for a place, and the place of a number, on the
    // system this game was built for (X key codes, or Windows scan codes).
    static unsigned NativeCode(KeyPlace place);
    static std::optional<KeyPlace> PlaceOfNativeCode(unsigned code);

private:
    void ReadLayouts(unsigned inForce);

    KeyboardLayouts layouts = KeyboardLayouts::UsOnly();
    // Where each key SFML has a name for was found as it went down.
    std::array<std::optional<KeyPlace>, sf::Keyboard::KeyCount> placesDown{};
};

} // namespace Vexa

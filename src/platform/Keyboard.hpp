#pragma once

#include <SFML/Window/WindowHandle.hpp>

#include <optional>

// What the keyboard itself says of the key events SFML hands out. SFML 2.5
// names a key only by what the layout types on it, and the letters of a
// layout it does not know (Russian, Greek, Hebrew ...) not at all; where a
// key sits, and what each of the keyboard's layouts types, the game asks the
// system. Nothing here asks the display server anything: the answers come
// from the key events themselves and from the keyboard map the system
// library already holds. One source for each system: KeyboardX11.cpp,
// KeyboardWindows.cpp.
namespace Vexa::Platform {

// The key of one key event: the system's own number for where it sits (X:
// the key code; Windows: the scan code), and the layout in force as it went
// down or up (X: the keyboard group; Windows: its place in the system's list
// of layouts).
struct KeyOrigin {
    unsigned code = 0;
    unsigned layout = 0;
};

// Where the key of the next KeyPressed (`pressed`) or KeyReleased that
// `window` hands out sits. Call once for each such event, in the order they
// come out; `sfmlKey` is SFML's name for the key. Nothing when the system
// cannot tell.
std::optional<KeyOrigin> TakeKeyOrigin(sf::WindowHandle window, bool pressed, int sfmlKey);

// Forgets the key events noted for `window` and not taken: its events are
// gone with it when it is made anew.
void ForgetKeyOrigins(sf::WindowHandle window);

// How many layouts the keyboard has now; 0 when the system cannot tell (on X,
// before the first key event).
unsigned KeyboardLayoutCount();

// What the key at `code` types in layout `layout`, plain or with Shift, as a
// Unicode character; 0 for nothing a player could name (a dead key, a
// function of the layout).
char32_t KeyTypes(unsigned code, unsigned layout, bool shifted);

} // namespace Vexa::Platform

#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Vexa {

// A key of the typing block by where it sits on the keyboard, named after
// what a US keyboard types there: KeyPlace::W is the second key of the top
// letter row, whatever a layout makes it type (Z on a French keyboard, a
// comma with Dvorak, Ц on a Russian one). The keys outside the block
// (Space, the arrows, Shift, F1 ...) type the same on every layout and are
// known by their SFML name alone.
enum class KeyPlace : std::uint8_t {
    Grave, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0, Hyphen, Equal,
    Q, W, E, R, T, Y, U, I, O, P, LBracket, RBracket,
    A, S, D, F, G, H, J, K, L, Semicolon, Apostrophe, Backslash,
    // The key between the left Shift and Z of ISO keyboards; a US keyboard has none.
    Iso102, Z, X, C, V, B, N, M, Comma, Period, Slash,
};

constexpr std::size_t kKeyPlaceCount = static_cast<std::size_t>(KeyPlace::Slash) + 1;

// A key as one key event reports it: SFML's name for it (Unknown for the
// letters of a layout SFML does not know) and, for a key of the typing
// block, its place when the system could tell.
struct KeyboardKey {
    sf::Keyboard::Key code = sf::Keyboard::Unknown;
    std::optional<KeyPlace> place;
};

// The system's own numbers for the places, and what a US keyboard types there.
namespace KeyPlaces {

// The place of an X key code (the evdev driver's, which every current X
// server uses: W is 25), if it is one of the typing block.
std::optional<KeyPlace> FromX11KeyCode(unsigned keyCode);
unsigned X11KeyCode(KeyPlace place);
// The place of a Windows scan code (set 1: W is 0x11).
std::optional<KeyPlace> FromScanCode(unsigned scanCode);
unsigned ScanCode(KeyPlace place);
// What the place types on a US keyboard without and with Shift (the ISO key,
// which a US keyboard lacks, as a UK keyboard's backslash).
char32_t UsCharacter(KeyPlace place, bool shifted = false);
// The place SFML's name of a key stands for on a US keyboard: where a US
// keyboard has the letter, digit or sign SFML named. Nothing for the keys
// outside the typing block.
std::optional<KeyPlace> FromUsKey(sf::Keyboard::Key code);
// The US place of a character that a US keyboard types (either case).
std::optional<KeyPlace> FromUsCharacter(char32_t character);

} // namespace KeyPlaces

} // namespace Vexa

#pragma once

#include "input/KeyPlace.hpp"

#include <array>
#include <cstddef>
#include <optional>

namespace Vexa {

// What each key of the typing block types in one keyboard layout, plain and
// with Shift, as Unicode characters (0 where it types nothing the game can
// name: a dead key, a function of the layout).
class KeyboardLayout {
public:
    // The layout of a US keyboard.
    static KeyboardLayout Us();

    void Set(KeyPlace place, char32_t plain, char32_t shifted);
    char32_t Types(KeyPlace place, bool shifted = false) const;
    // The key that types `character`, a letter in either case: one that types
    // it plain before one that needs Shift.
    std::optional<KeyPlace> PlaceTyping(char32_t character) const;
    bool IsEmpty() const;

    // The lower case of the letters of the Latin, Greek and Cyrillic scripts;
    // every other character as it is.
    static char32_t Fold(char32_t character);

private:
    std::array<std::array<char32_t, 2>, kKeyPlaceCount> typed{};
};

// The layouts the player's keyboard has (a Russian player's usually Russian
// and US, switched with a key), and which of them is in force.
class KeyboardLayouts {
public:
    // More than any player switches between; further ones are not looked at.
    static constexpr std::size_t kMaxLayouts = 4;

    // A US keyboard alone: what the game assumes when the system cannot say.
    static KeyboardLayouts UsOnly();

    // The next layout (in the system's order); ignored beyond kMaxLayouts.
    void Add(const KeyboardLayout& layout);
    // Chooses the one in force; an index beyond the layouts chooses the first.
    void SetInForce(std::size_t index);
    std::size_t Count() const;
    const KeyboardLayout& InForce() const;
    const KeyboardLayout& Layout(std::size_t index) const;

    // The key a character means now: the key that types it in the layout in
    // force; where that layout has none, the key that types it in another of
    // the keyboard's layouts; where none does, the key of its place on a US
    // keyboard (a Latin letter or a digit on a keyboard without Latin
    // letters). Nothing for a character none of these has.
    std::optional<KeyPlace> PlaceOf(char32_t character) const;

private:
    std::array<KeyboardLayout, kMaxLayouts> layouts;
    std::size_t count = 0;
    std::size_t inForce = 0;
};

} // namespace Vexa

#include "input/KeyboardLayouts.hpp"

namespace Vexa {

KeyboardLayout KeyboardLayout::Us()
{
    KeyboardLayout us;
    for (std::size_t i = 0; i < kKeyPlaceCount; ++i) {
        const auto place = static_cast<KeyPlace>(i);
        // A US keyboard has no key between Shift and Z.
        if (place != KeyPlace::Iso102)
            us.Set(place, KeyPlaces::UsCharacter(place), KeyPlaces::UsCharacter(place, true));
    }
    return us;
}

void KeyboardLayout::Set(KeyPlace place, char32_t plain, char32_t shifted)
{
    typed[static_cast<std::size_t>(place)] = {plain, shifted};
}

char32_t KeyboardLayout::Types(KeyPlace place, bool shifted) const
{
    return typed[static_cast<std::size_t>(place)][shifted ? 1 : 0];
}

std::optional<KeyPlace> KeyboardLayout::PlaceTyping(char32_t character) const
{
    const char32_t wanted = Fold(character);
    if (wanted == 0)
        return std::nullopt;
    for (const std::size_t level : {0u, 1u})
        for (std::size_t i = 0; i < kKeyPlaceCount; ++i)
            if (Fold(typed[i][level]) == wanted)
                return static_cast<KeyPlace>(i);
    return std::nullopt;
}

bool KeyboardLayout::IsEmpty() const
{
    for (const auto& key : typed)
        if (key[0] != 0 || key[1] != 0)
            return false;
    return true;
}

char32_t KeyboardLayout::Fold(char32_t c)
{
    const auto between = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    if (between(U'A', U'Z'))
        return c + 0x20;
    // Latin-1: À to Þ, but for the multiplication sign.
    if (between(0xC0, 0xDE) && c != 0xD7)
        return c + 0x20;
    // Latin Extended-A: pairs of capital and small letter, the capital first
    // (on even code points, or on odd ones from Ĺ to Ň and from Ź to Ž).
    if ((between(0x100, 0x137) || between(0x14A, 0x177)) && c % 2 == 0)
        return c + 1;
    if ((between(0x139, 0x148) || between(0x179, 0x17E)) && c % 2 == 1)
        return c + 1;
    if (c == 0x178) // Ÿ
        return 0xFF;
    // Greek capitals (the unused code point 0x3A2 aside), Cyrillic capitals.
    if (between(0x391, 0x3A9) && c != 0x3A2)
        return c + 0x20;
    if (between(0x410, 0x42F))
        return c + 0x20;
    if (between(0x400, 0x40F))
        return c + 0x50;
    return c;
}

KeyboardLayouts KeyboardLayouts::UsOnly()
{
    KeyboardLayouts keyboard;
    keyboard.Add(KeyboardLayout::Us());
    return keyboard;
}

void KeyboardLayouts::Add(const KeyboardLayout& layout)
{
    if (count < kMaxLayouts)
        layouts[count++] = layout;
}

void KeyboardLayouts::SetInForce(std::size_t index)
{
    inForce = index < count ? index : 0;
}

std::size_t KeyboardLayouts::Count() const
{
    return count;
}

const KeyboardLayout& KeyboardLayouts::InForce() const
{
    return layouts[inForce];
}

const KeyboardLayout& KeyboardLayouts::Layout(std::size_t index) const
{
    return layouts[index];
}

std::optional<KeyPlace> KeyboardLayouts::PlaceOf(char32_t character) const
{
    if (count > 0) {
        if (const auto place = layouts[inForce].PlaceTyping(character))
            return place;
        for (std::size_t i = 0; i < count; ++i)
            if (i != inForce)
                if (const auto place = layouts[i].PlaceTyping(character))
                    return place;
    }
    return KeyPlaces::FromUsCharacter(KeyboardLayout::Fold(character));
}

} // namespace Vexa

#pragma once

#include "input/KeyboardLayouts.hpp"

#include <string>
#include <vector>

// Layouts players have, as the system would report them: what each key of
// the typing block types plain and with Shift, row by row (the number row
// from the key left of 1; the top row from Q; the home row from A to the key
// left of Enter; the bottom row from the ISO key left of Z). A space is a key
// that types nothing the game can name (a dead key).
namespace KeyboardFixtures {

inline Vexa::KeyboardLayout Layout(const std::vector<std::u32string>& plain, const std::vector<std::u32string>& shifted)
{
    Vexa::KeyboardLayout layout;
    std::size_t place = 0;
    for (std::size_t row = 0; row < plain.size(); ++row)
        for (std::size_t i = 0; i < plain[row].size(); ++i, ++place) {
            const auto at = static_cast<Vexa::KeyPlace>(place);
            const auto typed = [](char32_t c) { return c == U' ' ? 0 : c; };
            layout.Set(at, typed(plain[row][i]), typed(shifted[row][i]));
        }
    return layout;
}

inline Vexa::KeyboardLayout French()
{
    return Layout({U"²&é\"'(-è_çà)=", U"azertyuiop $", U"qsdfghjklmù*", U"<wxcvbn,;:!"},
                  {U" 1234567890°+", U"AZERTYUIOP £", U"QSDFGHJKLM%µ", U">WXCVBN?./§"});
}

inline Vexa::KeyboardLayout German()
{
    return Layout({U" 1234567890ß ", U"qwertzuiopü+", U"asdfghjklöä#", U"<yxcvbnm,.-"},
                  {U"°!\"§$%&/()=? ", U"QWERTZUIOPÜ*", U"ASDFGHJKLÖÄ'", U">YXCVBNM;:_"});
}

inline Vexa::KeyboardLayout Dvorak()
{
    return Layout({U"`1234567890[]", U"',.pyfgcrl/=", U"aoeuidhtns-\\", U"<;qjkxbmwvz"},
                  {U"~!@#$%^&*(){}", U"\"<>PYFGCRL?+", U"AOEUIDHTNS_|", U">:QJKXBMWVZ"});
}

inline Vexa::KeyboardLayout Russian()
{
    return Layout({U"ё1234567890-=", U"йцукенгшщзхъ", U"фывапролджэ\\", U"/ячсмитьбю."},
                  {U"Ё!\"№;%:?*()_+", U"ЙЦУКЕНГШЩЗХЪ", U"ФЫВАПРОЛДЖЭ/", U"|ЯЧСМИТЬБЮ,"});
}

// A keyboard of these layouts, the one at `inForce` in force.
inline Vexa::KeyboardLayouts Keyboard(const std::vector<Vexa::KeyboardLayout>& layouts, std::size_t inForce = 0)
{
    Vexa::KeyboardLayouts keyboard;
    for (const Vexa::KeyboardLayout& layout : layouts)
        keyboard.Add(layout);
    keyboard.SetInForce(inForce);
    return keyboard;
}

} // namespace KeyboardFixtures

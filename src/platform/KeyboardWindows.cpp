#include "platform/Keyboard.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <array>

// On Windows SFML names a key after its virtual key, which for the letters
// follows the layout (the French layout's key at the place of W is VK_Z) but
// stays Latin on every layout (a Russian layout's Ц key is VK_W). So each key
// SFML names has one place in the layout in force, which the system's own
// tables give without asking anything of anyone: MapVirtualKeyEx, for the
// layout of this thread (GetKeyboardLayout), which the system switches when
// the player does.

namespace {

using K = sf::Keyboard;

constexpr std::size_t kMaxLayouts = 8;
std::array<HKL, kMaxLayouts> layouts{};
unsigned layoutCount = 0;

// The system's layouts as they are now (a player may add one at any time).
void ReadLayouts()
{
    const int count = GetKeyboardLayoutList(static_cast<int>(kMaxLayouts), layouts.data());
    layoutCount = count > 0 ? static_cast<unsigned>(count) : 0;
}

unsigned LayoutIndex(HKL layout)
{
    for (unsigned i = 0; i < layoutCount; ++i)
        if (layouts[i] == layout)
            return i;
    return 0;
}

// The virtual key SFML's name stands for, for the keys of the typing block
// (the inverse of SFML's own table); 0 for the rest.
UINT VirtualKey(int sfmlKey)
{
    if (sfmlKey >= K::A && sfmlKey <= K::Z)
        return static_cast<UINT>('A' + (sfmlKey - K::A));
    if (sfmlKey >= K::Num0 && sfmlKey <= K::Num9)
        return static_cast<UINT>('0' + (sfmlKey - K::Num0));
    switch (sfmlKey) {
    case K::Semicolon: return VK_OEM_1;
    case K::Slash: return VK_OEM_2;
    case K::Equal: return VK_OEM_PLUS;
    case K::Hyphen: return VK_OEM_MINUS;
    case K::LBracket: return VK_OEM_4;
    case K::RBracket: return VK_OEM_6;
    case K::Comma: return VK_OEM_COMMA;
    case K::Period: return VK_OEM_PERIOD;
    case K::Quote: return VK_OEM_7;
    case K::Backslash: return VK_OEM_5;
    case K::Tilde: return VK_OEM_3;
    default: return 0;
    }
}

} // namespace

namespace Vexa::Platform {

std::optional<KeyOrigin> TakeKeyOrigin(sf::WindowHandle /*window*/, bool /*pressed*/, int sfmlKey)
{
    const UINT virtualKey = VirtualKey(sfmlKey);
    if (virtualKey == 0)
        return std::nullopt;
    const HKL inForce = GetKeyboardLayout(0);
    const UINT scanCode = MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_VSC, inForce);
    if (scanCode == 0)
        return std::nullopt;
    ReadLayouts();
    return KeyOrigin{scanCode, LayoutIndex(inForce)};
}

void ForgetKeyOrigins(sf::WindowHandle /*window*/) {}

unsigned KeyboardLayoutCount()
{
    ReadLayouts();
    return layoutCount;
}

char32_t KeyTypes(unsigned code, unsigned layout, bool shifted)
{
    if (layout >= layoutCount)
        return 0;
    const HKL hkl = layouts[layout];
    const UINT virtualKey = MapVirtualKeyExW(code, MAPVK_VSC_TO_VK, hkl);
    if (virtualKey == 0)
        return 0;
    BYTE keys[256] = {};
    if (shifted)
        keys[VK_SHIFT] = 0x80;
    WCHAR typed[4] = {};
    // Flag 4: leave the keyboard's dead-key state as it is (Windows 10 1607 on).
    constexpr UINT kKeepKeyboardState = 4;
    const int count = ToUnicodeEx(virtualKey, code, keys, typed, 4, kKeepKeyboardState, hkl);
    // One character of the basic plane; a dead key (-1) or several types none.
    if (count != 1 || (typed[0] >= 0xD800 && typed[0] <= 0xDFFF))
        return 0;
    return static_cast<char32_t>(typed[0]);
}

} // namespace Vexa::Platform

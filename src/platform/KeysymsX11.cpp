#include "platform/KeysymsX11.hpp"

#include <array>

namespace Vexa::Platform {

namespace {

// The Cyrillic keysyms 0x6c0 .. 0x6df are the small letters in the order of
// KOI8-R (ю а б ц ...); the capitals follow from 0x6e0 in the same order.
constexpr std::array<char32_t, 32> kCyrillicKoi8{
    0x44E, 0x430, 0x431, 0x446, 0x434, 0x435, 0x444, 0x433, 0x445, 0x438, 0x439,
    0x43A, 0x43B, 0x43C, 0x43D, 0x43E, 0x43F, 0x44F, 0x440, 0x441, 0x442, 0x443,
    0x436, 0x432, 0x44C, 0x44B, 0x437, 0x448, 0x44D, 0x449, 0x447, 0x44A,
};
// 0x6a1 .. 0x6af: ђ ѓ ё є ѕ і ї ј љ њ ћ ќ ґ ў џ; their capitals from 0x6b1.
constexpr std::array<char32_t, 15> kCyrillicOther{
    0x452, 0x453, 0x451, 0x454, 0x455, 0x456, 0x457, 0x458, 0x459, 0x45A, 0x45B, 0x45C, 0x491, 0x45E, 0x45F,
};
constexpr std::array<char32_t, 15> kCyrillicOtherCapitals{
    0x402, 0x403, 0x401, 0x404, 0x405, 0x406, 0x407, 0x408, 0x409, 0x40A, 0x40B, 0x40C, 0x490, 0x40E, 0x40F,
};

bool Between(unsigned long value, unsigned long first, unsigned long last)
{
    return value >= first && value <= last;
}

char32_t Cyrillic(unsigned long keysym)
{
    if (Between(keysym, 0x6c0, 0x6df))
        return kCyrillicKoi8[keysym - 0x6c0];
    if (Between(keysym, 0x6e0, 0x6ff))
        return kCyrillicKoi8[keysym - 0x6e0] - 0x20;
    if (Between(keysym, 0x6a1, 0x6af))
        return kCyrillicOther[keysym - 0x6a1];
    if (Between(keysym, 0x6b1, 0x6bf))
        return kCyrillicOtherCapitals[keysym - 0x6b1];
    return 0;
}

// Alpha to Rho and alpha to rho follow the alphabet; then the keysyms have
// sigma before the final sigma, where Unicode has them the other way round,
// and no code point between the capital Rho and Sigma.
char32_t Greek(unsigned long keysym)
{
    if (Between(keysym, 0x7c1, 0x7d1))
        return static_cast<char32_t>(0x391 + (keysym - 0x7c1));
    if (keysym == 0x7d2)
        return 0x3A3;
    if (Between(keysym, 0x7d4, 0x7d9))
        return static_cast<char32_t>(0x3A4 + (keysym - 0x7d4));
    if (Between(keysym, 0x7e1, 0x7f1))
        return static_cast<char32_t>(0x3B1 + (keysym - 0x7e1));
    if (keysym == 0x7f2)
        return 0x3C3;
    if (keysym == 0x7f3)
        return 0x3C2;
    if (Between(keysym, 0x7f4, 0x7f9))
        return static_cast<char32_t>(0x3C4 + (keysym - 0x7f4));
    return 0;
}

} // namespace

char32_t KeysymToCharacter(unsigned long keysym)
{
    // Latin-1 keysyms are their own code points.
    if (Between(keysym, 0x20, 0x7e) || Between(keysym, 0xa0, 0xff))
        return static_cast<char32_t>(keysym);
    if (Between(keysym, 0x01000100, 0x0110ffff))
        return static_cast<char32_t>(keysym - 0x01000000);
    if (Between(keysym, 0x6a1, 0x6ff))
        return Cyrillic(keysym);
    if (Between(keysym, 0x7c1, 0x7f9))
        return Greek(keysym);
    // Hebrew aleph to taw.
    if (Between(keysym, 0xce0, 0xcfa))
        return static_cast<char32_t>(0x5D0 + (keysym - 0xce0));
    // Arabic hamza to ghain, and tatweel to sukun.
    if (Between(keysym, 0x5c1, 0x5da))
        return static_cast<char32_t>(0x621 + (keysym - 0x5c1));
    if (Between(keysym, 0x5e0, 0x5f2))
        return static_cast<char32_t>(0x640 + (keysym - 0x5e0));
    return 0;
}

} // namespace Vexa::Platform

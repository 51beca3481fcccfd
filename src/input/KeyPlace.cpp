#include "input/KeyPlace.hpp"

#include <array>

namespace Vexa::KeyPlaces {

namespace {

using K = sf::Keyboard;

// One place of the typing block: the X key code and the scan code of the key
// there, what a US keyboard types on it, and SFML's name for that.
struct Place {
    unsigned x11;
    unsigned scan;
    char32_t plain;
    char32_t shifted;
    sf::Keyboard::Key usKey;
};

// In the order of KeyPlace. The X key codes are the evdev driver's (the
// Linux input code plus 8); the scan codes are set 1, which Windows uses.
constexpr std::array<Place, kKeyPlaceCount> kPlaces{{
    {49, 0x29, U'`', U'~', K::Tilde},
    {10, 0x02, U'1', U'!', K::Num1},
    {11, 0x03, U'2', U'@', K::Num2},
    {12, 0x04, U'3', U'#', K::Num3},
    {13, 0x05, U'4', U'$', K::Num4},
    {14, 0x06, U'5', U'%', K::Num5},
    {15, 0x07, U'6', U'^', K::Num6},
    {16, 0x08, U'7', U'&', K::Num7},
    {17, 0x09, U'8', U'*', K::Num8},
    {18, 0x0A, U'9', U'(', K::Num9},
    {19, 0x0B, U'0', U')', K::Num0},
    {20, 0x0C, U'-', U'_', K::Hyphen},
    {21, 0x0D, U'=', U'+', K::Equal},
    {24, 0x10, U'q', U'Q', K::Q},
    {25, 0x11, U'w', U'W', K::W},
    {26, 0x12, U'e', U'E', K::E},
    {27, 0x13, U'r', U'R', K::R},
    {28, 0x14, U't', U'T', K::T},
    {29, 0x15, U'y', U'Y', K::Y},
    {30, 0x16, U'u', U'U', K::U},
    {31, 0x17, U'i', U'I', K::I},
    {32, 0x18, U'o', U'O', K::O},
    {33, 0x19, U'p', U'P', K::P},
    {34, 0x1A, U'[', U'{', K::LBracket},
    {35, 0x1B, U']', U'}', K::RBracket},
    {38, 0x1E, U'a', U'A', K::A},
    {39, 0x1F, U's', U'S', K::S},
    {40, 0x20, U'd', U'D', K::D},
    {41, 0x21, U'f', U'F', K::F},
    {42, 0x22, U'g', U'G', K::G},
    {43, 0x23, U'h', U'H', K::H},
    {44, 0x24, U'j', U'J', K::J},
    {45, 0x25, U'k', U'K', K::K},
    {46, 0x26, U'l', U'L', K::L},
    {47, 0x27, U';', U':', K::Semicolon},
    {48, 0x28, U'\'', U'"', K::Quote},
    {51, 0x2B, U'\\', U'|', K::Backslash},
    {94, 0x56, U'\\', U'|', K::Unknown},
    {52, 0x2C, U'z', U'Z', K::Z},
    {53, 0x2D, U'x', U'X', K::X},
    {54, 0x2E, U'c', U'C', K::C},
    {55, 0x2F, U'v', U'V', K::V},
    {56, 0x30, U'b', U'B', K::B},
    {57, 0x31, U'n', U'N', K::N},
    {58, 0x32, U'm', U'M', K::M},
    {59, 0x33, U',', U'<', K::Comma},
    {60, 0x34, U'.', U'>', K::Period},
    {61, 0x35, U'/', U'?', K::Slash},
}};

const Place& Of(KeyPlace place)
{
    return kPlaces[static_cast<std::size_t>(place)];
}

template <typename Matches>
std::optional<KeyPlace> Find(Matches matches)
{
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
        if (matches(kPlaces[i]))
            return static_cast<KeyPlace>(i);
    return std::nullopt;
}

} // namespace

std::optional<KeyPlace> FromX11KeyCode(unsigned keyCode)
{
    return Find([keyCode](const Place& place) { return place.x11 == keyCode; });
}

unsigned X11KeyCode(KeyPlace place)
{
    return Of(place).x11;
}

std::optional<KeyPlace> FromScanCode(unsigned scanCode)
{
    return Find([scanCode](const Place& place) { return place.scan == scanCode; });
}

unsigned ScanCode(KeyPlace place)
{
    return Of(place).scan;
}

char32_t UsCharacter(KeyPlace place, bool shifted)
{
    return shifted ? Of(place).shifted : Of(place).plain;
}

std::optional<KeyPlace> FromUsKey(sf::Keyboard::Key code)
{
    if (code == K::Unknown)
        return std::nullopt;
    return Find([code](const Place& place) { return place.usKey == code; });
}

std::optional<KeyPlace> FromUsCharacter(char32_t character)
{
    // The backslash is the US keyboard's own key, not the ISO one.
    return Find([character](const Place& place) {
        return place.usKey != K::Unknown && (place.plain == character || place.shifted == character);
    });
}

} // namespace Vexa::KeyPlaces

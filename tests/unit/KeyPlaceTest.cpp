#include "input/KeyPlace.hpp"
#include "input/SystemKeyboard.hpp"
#include "platform/KeysymsX11.hpp"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

using Vexa::KeyPlace;
namespace KeyPlaces = Vexa::KeyPlaces;

// The keys the game answers to by place or by letter, where the two systems
// number them.
TEST(KeyPlace, TheSystemsNumbersOfThePlacesTheGameUses)
{
    struct Case {
        KeyPlace place;
        unsigned x11;
        unsigned scan;
    };
    const Case cases[] = {
        {KeyPlace::W, 25, 0x11}, {KeyPlace::A, 38, 0x1E}, {KeyPlace::S, 39, 0x1F}, {KeyPlace::D, 40, 0x20},
        {KeyPlace::P, 33, 0x19}, {KeyPlace::C, 54, 0x2E}, {KeyPlace::Grave, 49, 0x29}, {KeyPlace::Num1, 10, 0x02},
        {KeyPlace::Iso102, 94, 0x56}, {KeyPlace::Slash, 61, 0x35},
    };
    for (const Case& c : cases) {
        const auto name = static_cast<int>(c.place);
        EXPECT_EQ(KeyPlaces::X11KeyCode(c.place), c.x11) << name;
        EXPECT_EQ(KeyPlaces::ScanCode(c.place), c.scan) << name;
        EXPECT_EQ(KeyPlaces::FromX11KeyCode(c.x11), c.place) << name;
        EXPECT_EQ(KeyPlaces::FromScanCode(c.scan), c.place) << name;
    }
    // Keys outside the typing block have no place: Space, Return, the arrows.
    for (const unsigned x11 : {65u, 36u, 111u, 9u})
        EXPECT_EQ(KeyPlaces::FromX11KeyCode(x11), std::nullopt) << x11;
    for (const unsigned scan : {0x39u, 0x1Cu, 0x01u})
        EXPECT_EQ(KeyPlaces::FromScanCode(scan), std::nullopt) << scan;
}

TEST(KeyPlace, EveryPlaceHasItsOwnNumbers)
{
    for (std::size_t i = 0; i < Vexa::kKeyPlaceCount; ++i) {
        const auto place = static_cast<KeyPlace>(i);
        EXPECT_EQ(KeyPlaces::FromX11KeyCode(KeyPlaces::X11KeyCode(place)), place) << i;
        EXPECT_EQ(KeyPlaces::FromScanCode(KeyPlaces::ScanCode(place)), place) << i;
        EXPECT_EQ(Vexa::SystemKeyboard::PlaceOfNativeCode(Vexa::SystemKeyboard::NativeCode(place)), place) << i;
    }
}

TEST(KeyPlace, SfmlNamesAndCharactersStandForTheirUsPlaces)
{
    EXPECT_EQ(KeyPlaces::FromUsKey(sf::Keyboard::W), KeyPlace::W);
    EXPECT_EQ(KeyPlaces::FromUsKey(sf::Keyboard::Num0), KeyPlace::Num0);
    EXPECT_EQ(KeyPlaces::FromUsKey(sf::Keyboard::Tilde), KeyPlace::Grave);
    EXPECT_EQ(KeyPlaces::FromUsKey(sf::Keyboard::Backslash), KeyPlace::Backslash);
    EXPECT_EQ(KeyPlaces::FromUsKey(sf::Keyboard::Space), std::nullopt);
    EXPECT_EQ(KeyPlaces::FromUsKey(sf::Keyboard::Unknown), std::nullopt);

    EXPECT_EQ(KeyPlaces::FromUsCharacter(U'p'), KeyPlace::P);
    EXPECT_EQ(KeyPlaces::FromUsCharacter(U'P'), KeyPlace::P);
    EXPECT_EQ(KeyPlaces::FromUsCharacter(U'!'), KeyPlace::Num1);
    EXPECT_EQ(KeyPlaces::FromUsCharacter(U'\\'), KeyPlace::Backslash);
    EXPECT_EQ(KeyPlaces::FromUsCharacter(U'é'), std::nullopt);
}

TEST(Keysyms, CharactersOfTheKeysymsLayoutsUse)
{
    struct Case {
        unsigned long keysym;
        char32_t character;
    };
    const Case cases[] = {
        {XK_w, U'w'},          {XK_W, U'W'},           {XK_eacute, U'é'},     {XK_ssharp, U'ß'},
        {XK_Cyrillic_tse, U'ц'}, {XK_Cyrillic_TSE, U'Ц'}, {XK_Cyrillic_ze, U'з'}, {XK_Cyrillic_io, U'ё'},
        {XK_Ukrainian_i, U'і'}, {XK_Greek_sigma, U'σ'}, {XK_Greek_finalsmallsigma, U'ς'},
        {XK_Greek_OMEGA, U'Ω'}, {XK_hebrew_aleph, U'א'}, {XK_Arabic_ghain, U'غ'},
        {XK_scaron, U'š'},      {XK_Ecaron, U'Ě'},      {XK_lstroke, U'ł'},    {XK_gbreve, U'ğ'},
        {XK_scedilla, U'ş'},    {XK_eng, U'ŋ'},         {XK_oe, U'œ'},         {XK_Ydiaeresis, U'Ÿ'},
        {0x1000259, U'ə'}, // a Unicode keysym
        {XK_Return, 0},         {XK_dead_circumflex, 0}, {XK_ISO_Next_Group, 0}, {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vexa::Platform::KeysymToCharacter(c.keysym), c.character) << std::hex << c.keysym;
}

// Xlib's own list of keysyms names the character of each: every Cyrillic,
// Greek, Hebrew and Arabic letter keysym the game reads must agree with it,
// and every keysym of the older Latin-2, -3, -4 and -9 sets (the Czech š,
// the Polish ł, the Turkish ğ) must be read, and read right.
TEST(Keysyms, TheScriptTablesAgreeWithXlibsList)
{
    std::ifstream header("/usr/include/X11/keysymdef.h");
    ASSERT_TRUE(header.is_open()) << "the X11 development headers are part of the build's packages";
    const std::regex line(R"(#define XK_(\w+)\s+0x([0-9a-f]+)\s+/\* U\+([0-9A-F]+) )");
    const std::regex letters("(Cyrillic|Ukrainian|Serbian|Macedonia|Byelorussian|Greek|hebrew|Arabic)_.*");
    int checked = 0;
    for (std::string text; std::getline(header, text);) {
        std::smatch match;
        if (!std::regex_search(text, match, line))
            continue;
        const unsigned long keysym = std::stoul(match[2].str(), nullptr, 16);
        const bool olderLatin = (keysym >= 0x1a1 && keysym <= 0x3fe) || (keysym >= 0x13bc && keysym <= 0x13be);
        if (!olderLatin && !std::regex_match(match[1].str(), letters))
            continue;
        const char32_t character = Vexa::Platform::KeysymToCharacter(keysym);
        // Only what the game reads at all: letters it has no table for read as nothing.
        if (character == 0 && !olderLatin)
            continue;
        EXPECT_EQ(character, static_cast<char32_t>(std::stoul(match[3].str(), nullptr, 16))) << match[1].str();
        ++checked;
    }
    EXPECT_GT(checked, 300) << "the Cyrillic, Greek, Hebrew, Arabic and older Latin letters";
}

} // namespace

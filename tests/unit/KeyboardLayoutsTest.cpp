#include "KeyboardFixtures.hpp"

#include "input/KeyboardLayouts.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace KeyboardFixtures;
using Vexa::KeyboardLayout;
using Vexa::KeyboardLayouts;
using Vexa::KeyPlace;

// Which key a character means on the keyboards players have: the one that
// types it in the layout in force, else the one of another layout of the
// keyboard, else its US place.
TEST(KeyboardLayouts, TheKeyACharacterMeans)
{
    const KeyboardLayout us = KeyboardLayout::Us();
    struct Case {
        const char* what;
        KeyboardLayouts keyboard;
        char32_t character;
        std::optional<KeyPlace> place;
    };
    const Case cases[] = {
        {"P on a US keyboard", KeyboardLayouts::UsOnly(), U'p', KeyPlace::P},
        {"capital P: the same key", KeyboardLayouts::UsOnly(), U'P', KeyPlace::P},
        {"W on a French keyboard: bottom left", Keyboard({French()}), U'w', KeyPlace::Z},
        {"Z on a French keyboard: W's place", Keyboard({French()}), U'Z', KeyPlace::W},
        {"1 on a French keyboard: with Shift", Keyboard({French()}), U'1', KeyPlace::Num1},
        {"% on a French keyboard: ù's key with Shift, not 5's place", Keyboard({French()}), U'%', KeyPlace::Apostrophe},
        {"? on a German keyboard: ß's key with Shift", Keyboard({German()}), U'?', KeyPlace::Hyphen},
        {"Z on a German keyboard", Keyboard({German()}), U'z', KeyPlace::Y},
        {"P with Dvorak: R's place", Keyboard({Dvorak()}), U'p', KeyPlace::R},
        {"a comma with Dvorak: W's place", Keyboard({Dvorak()}), U',', KeyPlace::W},
        {"Ц on a Russian keyboard", Keyboard({Russian()}), U'Ц', KeyPlace::W},
        {"ц in lower case", Keyboard({Russian()}), U'ц', KeyPlace::W},
        {"P on Russian alone: its US place", Keyboard({Russian()}), U'p', KeyPlace::P},
        {"C on Russian alone: its US place", Keyboard({Russian()}), U'C', KeyPlace::C},
        {"P on US and Russian, Russian in force", Keyboard({us, Russian()}, 1), U'p', KeyPlace::P},
        {"P on Dvorak and Russian, Russian in force: Dvorak's", Keyboard({Dvorak(), Russian()}, 1), U'p',
         KeyPlace::R},
        {"Ц on US and Russian, US in force", Keyboard({us, Russian()}, 0), U'ц', KeyPlace::W},
        {"Ц on a US keyboard alone: no key", KeyboardLayouts::UsOnly(), U'ц', std::nullopt},
        {"ß on a US keyboard: no key", KeyboardLayouts::UsOnly(), U'ß', std::nullopt},
        {"ß on a German keyboard", Keyboard({German()}), U'ß', KeyPlace::Hyphen},
        {"Ü matches ü", Keyboard({German()}), U'Ü', KeyPlace::LBracket},
        {"a keyboard the system could not read: US places", KeyboardLayouts(), U'w', KeyPlace::W},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.keyboard.PlaceOf(c.character), c.place) << c.what;
}

TEST(KeyboardLayouts, OnlyFourLayoutsAreKeptAndAnUnknownOneInForceIsTheFirst)
{
    KeyboardLayouts keyboard = Keyboard({French(), German(), Dvorak(), Russian(), KeyboardLayout::Us()}, 7);
    EXPECT_EQ(keyboard.Count(), KeyboardLayouts::kMaxLayouts);
    EXPECT_EQ(keyboard.InForce().Types(KeyPlace::W), U'z');
}

TEST(KeyboardLayout, FoldsTheCasesOfLatinGreekAndCyrillic)
{
    const std::pair<char32_t, char32_t> cases[] = {
        {U'A', U'a'}, {U'a', U'a'}, {U'É', U'é'}, {U'×', U'×'}, {U'Ł', U'ł'}, {U'Ž', U'ž'}, {U'Ÿ', U'ÿ'},
        {U'Σ', U'σ'}, {U'Ц', U'ц'}, {U'Ё', U'ё'}, {U'І', U'і'}, {U'1', U'1'}, {U'ß', U'ß'},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(KeyboardLayout::Fold(from), to) << static_cast<unsigned>(from);
}

} // namespace
